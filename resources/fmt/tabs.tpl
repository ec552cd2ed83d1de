% Fingering charts of a wind instrument for abcm2ps, made by the Fiddlecrest
% tablature maker. Choose a tablature in the score pane, or run
% abcm2ps -F <this file> -T<n> with n the number of a "tablature" line below.
<__!fidcx!__>
<__!description!__>
beginps
% The instrument's name, written upright beside each staff.
/instrum_title
<__!title!__>
def
/instrum_ksize
<__!ksize!__>
def
/instrum_titlesize
<__!titlesize!__>
def
% Notes of the chart, from the instrument's lowest note upwards.
/instrum_nbnotes <__!nboct!__> def
/instrum_holes <__!holes!__> def
% One radix-8 number a note: one digit a hole, hole 1 first.
/instrum_table [
<__!table!__>
] def
% Pictures of one hole, centred on the origin.
/instrum_open{0 0 3.5 0 360 arc stroke}!
/instrum_half{0 0 3.5 90 270 arc fill 0 0 3.5 270 90 arc stroke}!
/instrum_closed{0 0 3.5 0 360 arc fill}!
/instrum_none{-1.5 0 M 3 0 RL stroke}!
/instrum_sep{-4 0 M 8 0 RL stroke}!
% code instrum_hole
/instrum_hole{
	dup 0 eq{pop instrum_open}{
	dup 1 eq{pop instrum_half}{
	dup 2 eq{pop instrum_closed}{
	3 eq{instrum_none}{instrum_sep}ifelse
	}ifelse}ifelse}ifelse}!
% key instrum_header: the instrument's name and its key at the line's start
/instrum_header{
	/Helvetica instrum_titlesize selectfont
	instrum_titlesize 2 M 90 rotate instrum_title show -90 rotate
	/Helvetica-Bold instrum_ksize selectfont
	instrum_titlesize 4 add instrum_holes 5 mul instrum_ksize 3 div sub M show
	.5 SLW newpath}!
% octave pitch x instrum_note: the fingering of the note under it, or
% nothing when the chart does not reach the note
/instrum_note{gsave
	0 T
	exch 12 mul add
	dup 0 ge 1 index instrum_nbnotes lt and{
		instrum_table exch get
		.5 SLW
		0 instrum_holes 10 mul 5 sub T
		instrum_holes 1 sub -1 0{
			3 mul 1 index exch neg bitshift 7 and instrum_hole
			0 -10 T
		}for
		pop
	}{pop}ifelse
	grestore}!
endps
<__!transposition!__>

#pragma once

class QLabel;

// A panel is a label whose caption is its own text, at its left, and whose
// layout holds controls: they start after the caption. Called again each
// time the caption changes; a label without a layout is left as it is.
void keepCaptionClear(QLabel &panel);

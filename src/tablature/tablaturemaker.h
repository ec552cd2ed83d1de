#pragma once

// Shows the tablature maker window f_mktabs, modeless and without an owner
// window; made on first use, brought to the front when it is open.
void showTablatureMaker();

// Before the program ends: an open tablature maker whose definition is
// modified comes to the front and asks whether to drop the changes. False
// when the user keeps them (Cancel); the maker stays as it was either way.
bool mayDropTablatureMakerWork();

#pragma once

// Shows the tablature maker window f_mktabs, modeless and without an owner
// window; made on first use, brought to the front when it is open.
void showTablatureMaker();

#pragma once

// Asks the maker's server for a newer version; silent tells only when there
// is one.
void CheckNewVersion(bool silent);

#pragma once
// Reading "Vintrel.set" beside the executable at start-up and writing it when the user quits
// or the session ends.

namespace vintrel {

// Overrides the nine saved settings of the state when the file exists and holds nine fields.
void ReadSettingsFile();
// Writes the line of the clock's live position and the state. The file is replaced whole in one
// step; when another program's open handle refuses the replace, it is written over in place. A
// hidden, system or read-only file is left as it is.
void WriteSet();

} // namespace vintrel

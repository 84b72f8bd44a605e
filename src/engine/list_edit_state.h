#pragma once
// The console's list editor as the engine holds it between the editor's Done
// and the quick timer tick that applies the edit.
#include <string>
#include <vector>

namespace kestrune {

enum class EditedList { None, CSops, CloneLimits, AutoKills, ServicesIgnores };

// The edit in progress: which list, and the text handed back by Done.
struct ListEditState {
    EditedList list = EditedList::None;
    bool listsChanged = false;
    std::vector<std::string> lines;
};

}  // namespace kestrune

#pragma once
// The lists the console's list editor edits as plain text, one entry per
// line: the services staff and the clone-limit, AutoKill and ignore lists.
// Done only raises a flag; the quick timer applies the edit.
#include <string>
#include <string_view>
#include <vector>

#include "engine/list_edit_state.h"

namespace kestrune {

class Engine;

// "CSops", "Clone Limits", "AutoKills", "Services Ignores".
std::string_view EditedListName(EditedList list);
// The one-line format the editor shows for the list.
std::string_view EditedListFormat(EditedList list);

// Starts editing a list: remembers which and returns its current lines.
std::vector<std::string> OpenListEditor(Engine& engine, EditedList list);
// Done: the edited text waits for the next quick timer tick.
void ListEditorDone(Engine& engine, std::vector<std::string> lines);

// Replaces the edited list with the lines (the other lists stay as they are),
// closes the editor and rewrites services.conf.
void ApplyEditedList(Engine& engine);
// QuickTimer, every 330 ms: applies an edit once Done was pressed.
void QuickTimerTick(Engine& engine);

}  // namespace kestrune

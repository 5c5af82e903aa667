#pragma once

// The mouse cursor of the whole application: one state that is set and restored, not a
// stack.
namespace Cursor {

void AnwendungStartet(); // arrow with hourglass while a download runs
void Standard();

} // namespace Cursor

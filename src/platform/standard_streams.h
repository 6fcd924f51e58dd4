// Start-up guard for the three standard streams: one that the caller closed is opened
// on /dev/null, so that no file the run opens takes its descriptor (and the console
// text or the keyboard's reads with it).
#pragma once

namespace listovane {

// False when a closed standard stream cannot be opened on /dev/null.
bool OpenClosedStandardStreams();

}  // namespace listovane

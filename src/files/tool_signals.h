// How the second programs (tarel-catalogue, tarel-plan, tarel-log) meet
// signals, which they handle in one way, set up first thing in main:
//
// - SIGPIPE and SIGXFSZ are ignored: a reader that went away and a file-size
//   limit (ulimit -f) are failed writes (EPIPE, EFBIG) that the program
//   answers itself, not a death with nothing said;
// - every other signal that ends a process, an ending one (SIGTERM, SIGINT,
//   SIGHUP, ...) or a crash (SIGSEGV, SIGABRT, ...), first removes the
//   hidden name of any new file under way (files/new_file.h), and then ends
//   the program as it would have. A signal ignored when the program started
//   (SIGHUP under nohup, SIGINT in the background) stays ignored.
#pragma once

namespace tarel {

void set_up_tool_signals();

}  // namespace tarel

#pragma once

#include <string>

// A failure found while the program runs (a trace that cannot be written, a
// bridge board that stops answering): said on stderr at once, from whichever
// thread or bus cycle saw it, and in an error box on the user-interface
// thread once its event loop gets there.
void reportFailure(const std::string &message);

#pragma once

#include <functional>
#include <string>

namespace engine {

// The one way out for broken app data: a required file or key of the game's own data
// is missing or malformed, and the game cannot go on without it.
//
// fatalDataError prints one line on stderr,
//     PROGRAM: data error in FILE, key KEY: REASON
// (", key KEY" is left out when key is empty), hands the same line to the handler the
// platform installed (it shows a message box when a window exists), and ends the process
// with exit status 2. Static destructors do not run: the failure can come from the middle
// of a load, and every value the store holds is already durable, so there is nothing
// to save and nothing worth the risk of tearing down half-built state.
using FatalErrorHandler = std::function<void(const std::string& message)>;

// Installs (or with an empty function removes) the handler. It runs once, on the main
// thread, just before the exit; a handler that itself fails fatally is not re-entered.
void setFatalErrorHandler(FatalErrorHandler handler);

// The line fatalDataError prints, without the newline. Control characters in the parts
// (a hostile file name or key) become '?', so the message stays a single line.
std::string formatDataError(const std::string& file, const std::string& key, const std::string& reason);

[[noreturn]] void fatalDataError(const std::string& file, const std::string& key, const std::string& reason);

// What fatalDataError throws instead of ending the process while a CatchDataErrors lives:
// the data checker collects every fault of a run this way, and tests reach the error path
// in-process. Nothing is printed and no handler runs then.
struct DataError {
    std::string file;
    std::string key;
    std::string reason;
    std::string line; // as fatalDataError would print it
};

// While one lives, fatalDataError throws DataError. Main thread only; nests.
class CatchDataErrors {
public:
    CatchDataErrors();
    ~CatchDataErrors();
    CatchDataErrors(const CatchDataErrors&) = delete;
    CatchDataErrors& operator=(const CatchDataErrors&) = delete;
    static bool active();
};

} // namespace engine

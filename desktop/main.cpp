// The desktop launcher: reads the command line and hands over to the application.
// Until the game's own application exists, the demo page stands in for it.

#include "desktop/DemoApp.h"
#include "engine/platform/LaunchOptionParser.h"

#include <cstdio>

int main(int argc, char** argv)
{
    engine::LaunchOptionParser parser("wexmoor");
    engine::LaunchOptionParser::Result parsed = parser.parse(argc, argv);
    if (parsed.outcome == engine::LaunchOptionParser::Outcome::EXIT) {
        std::fprintf(parsed.isError() ? stderr : stdout, "%s\n", parsed.message.c_str());
        return parsed.exitStatus;
    }
    desktop::DemoApp app;
    return app.run(parsed.options);
}

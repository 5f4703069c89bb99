#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Files;
struct DataError;
} // namespace engine

// The content check behind `--check-data`: reads every data file of each density folder under
// an asset root through the game's own readers (definitions, level catalogue, each active
// level's files, the three languages, the achievements list when there is one) and follows
// every name one file gives another: aircraft models a level's traffic names exist in the
// definitions, runway ids of the traffic exist in the level, no plane is sent to a helipad, the
// friendly traffic of a level that has it names models, runways and routes that fit together,
// every sprite frame the
// definitions and levels name exists in the sheets the game loads for them, textures and
// sounds exist, and every text key the catalogue implies is in all three languages. The menus'
// files are followed the same way: the tutorial's pages (picture frames, background textures,
// texts), the credits blocks (icons, texts) and the links (icons, addresses the URL opener
// takes).
//
// A problem is reported as "file: key: reason" with the file relative to the asset root
// (density folder first), or "file: reason" for a fault of the whole file. The game's
// readers end the process on a fatal data error; here they run under
// engine::CatchDataErrors, so each such error becomes a problem of its own (with the file
// and key the reader named) and the check goes on with the next file.
//
// Owns nothing but the list of problems; one instance per check.
class DataChecker {
public:
    static constexpr const char* OPTION = "--check-data";
    static constexpr const char* DENSITIES[] = {"hdpi", "xxhdpi"};

    struct Problem {
        std::string file;
        std::string key;
        std::string reason;
        // "file: key: reason", or "file: reason" for a problem of the whole file.
        std::string line() const { return file + ": " + (key.empty() ? "" : key + ": ") + reason; }
    };

    explicit DataChecker(std::string assetRoot);

    // Checks both density folders; the problems found, in the order found.
    const std::vector<Problem>& check();
    const std::vector<Problem>& problems() const { return problems_; }
    // Files read and references followed, for the summary.
    int filesRead() const { return filesRead_; }
    int referencesChecked() const { return references_; }

    // Checks and prints each problem on stdout, or a one-line summary when there is none;
    // the exit status: 2 with problems, 0 without.
    static int run(const std::string& assetRoot);

private:
    void checkPicturesAndFonts(const engine::Files& files, const std::string& density);
    void reportFailure(const std::string& density, const std::string& fallbackFile,
                       const engine::DataError& error);
    struct Sheets {
        std::set<std::string> frames;
    };
    // The aircraft models of the definitions: id -> GameObjType.
    using Models = std::map<std::string, int>;

    void checkDensity(const std::string& density);
    void checkDefinitions(const engine::Files& files, const std::string& density, const Sheets& gameSheets,
                          Models& models);
    void checkLevel(const engine::Files& files, const std::string& density, const std::string& folder,
                    int number, const Sheets& gameSheets, const Models& models);
    void checkLanguages(const engine::Files& files, const std::string& density,
                        const std::vector<std::string>& keys);
    // The menus' data files: the tutorial's pages, the credits blocks and the links.
    void checkMenus(const engine::Files& files, const std::string& density);
    // Reads a sheet's frame names into `into`; a missing or broken sheet or texture is a problem.
    void loadSheet(const engine::Files& files, const std::string& density, const std::string& sheet,
                   Sheets& into);
    void expectFrame(const Sheets& sheets, const std::string& frame, const std::string& file,
                     const std::string& key);
    void expectFile(const engine::Files& files, const std::string& name, const std::string& file,
                    const std::string& key);
    void report(std::string file, std::string key, std::string reason);

    std::string root_;
    // The models whose definitions carry the fire-fighter extras.
    std::set<std::string> fireFighters_;
    std::vector<Problem> problems_;
    int filesRead_ = 0;
    int references_ = 0;
};

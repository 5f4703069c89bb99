#pragma once

#include "engine/base/PropertyValue.h"

#include <string>
#include <vector>

// The addresses the menus link to, all in one data file, "links.xml": the game's web site and
// privacy policy (the about page) and the social links of the settings page (each with its icon
// frame and the label its analytics event carries). A dictionary:
//
//     "site", "privacy"   string   https addresses; empty when the game has none
//     "social"            array    of dictionaries, left to right:
//         "id"       the analytics label ("twitter", "google+", "facebook", "mail")
//         "icon"     the button's frame in "interface/more/more-page.plist"
//         "url"      https or mailto address; empty when there is none
//         "closed"   true when the service no longer exists (default false)
//
// A link is shown only when it can be followed: its address is not empty, its service still
// exists, and the platform's URL opener would take it (https and mailto only). So a page never
// offers a button that opens a dead page or nothing at all. Links open only through that opener.
class MenuLinks {
public:
    static constexpr const char* FILE = "links.xml";

    struct SocialLink {
        std::string id;
        std::string icon;
        std::string url;
    };

    // Read from the data file; a file that is missing or is not a dictionary is a fatal data
    // error, as for every data file of the app.
    static MenuLinks read();
    static MenuLinks fromMap(const engine::PropertyMap& map);

    // Whether a link with that address (and, for a social link, that service) is shown.
    static bool isShown(const std::string& url, bool serviceClosed = false);
    // Hands the address to the platform's URL opener; false when it refused it.
    static bool open(const std::string& url);

    // Empty when not shown.
    std::string site;
    std::string privacy;
    // Only the links that are shown, in the file's order.
    std::vector<SocialLink> social;
};

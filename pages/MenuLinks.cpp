/*
 * Turns the link data file into the addresses the menu pages may show, dropping at load time
 * whatever isShown() rejects, so that a page can build a button for each social link it gets.
 */
#include "pages/MenuLinks.h"

#include "engine/io/Files.h"
#include "engine/platform/Device.h"

using engine::PropertyMap;
using engine::PropertyValue;

MenuLinks MenuLinks::read()
{
    return fromMap(engine::Files::getInstance().requireMap(FILE));
}

MenuLinks MenuLinks::fromMap(const PropertyMap& map)
{
    MenuLinks links;
    auto shownOrEmpty = [](const std::string& url) { return isShown(url) ? url : std::string(); };
    links.site = shownOrEmpty(engine::lookup(map, "site").asString());
    links.privacy = shownOrEmpty(engine::lookup(map, "privacy").asString());
    const PropertyValue& social = engine::lookup(map, "social");
    // Anything but a list leaves the social links empty, while the site and privacy addresses read
    // above are still returned.
    if (social.getType() != PropertyValue::Type::List) return links;
    for (const PropertyValue& entry : social.asList()) {
        if (entry.getType() != PropertyValue::Type::Map) continue;
        const PropertyMap& fields = entry.asMap();
        SocialLink link{engine::lookup(fields, "id").asString(), engine::lookup(fields, "icon").asString(),
                        engine::lookup(fields, "url").asString()};
        // A link without an icon is dropped even when its address is good, because the settings
        // page makes the button from that frame.
        if (link.icon.empty() || !isShown(link.url, engine::lookup(fields, "closed").asBool())) continue;
        links.social.push_back(std::move(link));
    }
    return links;
}

bool MenuLinks::isShown(const std::string& url, bool serviceClosed)
{
    return !serviceClosed && !url.empty() && engine::Device::isOpenableURL(url);
}

bool MenuLinks::open(const std::string& url)
{
    return engine::Device::openURL(url);
}

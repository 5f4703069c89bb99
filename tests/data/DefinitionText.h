#pragma once

#include "engine/io/PropertyList.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

// Definition dictionaries written inline in a test, read by the engine's strict reader.
inline engine::PropertyMap definitionMap(std::string_view dictBody)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
    text += dictBody;
    text += "</dict></plist>";
    engine::plist::Result<engine::PropertyMap> read =
        engine::plist::toMap(engine::plist::readBuffer(text, "inline"));
    EXPECT_TRUE(read.ok()) << read.error();
    return read.value;
}

// A regular expression that matches the text literally, for death-test messages that hold
// key paths such as "planes[0](F-14).speed".
inline std::string literally(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (std::string_view("^$.|?*+()[]{}\\").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// The line engine::fatalDataError prints for the definition file.
inline std::string definitionError(const std::string& key, const std::string& reason)
{
    return literally("data error in game-objects-data.xml, key " + key + ": " + reason);
}

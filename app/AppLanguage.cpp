/*
 * Turns the stored language choice into a code, loads that language's text file and answers text
 * lookups from it. loadLanguage derives the code from the store through detectCurrentLanguage each
 * time, so setLanguage has to store before it reloads. texts and file_ are replaced together, and
 * an empty file_ tells getString that there is nothing to look up.
 */
#include "app/AppLanguage.h"

#include "app/StoredKeys.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"

AppLanguage* AppLanguage::getInstance()
{
    static AppLanguage* instance =
        new AppLanguage(engine::Store::getInstance(), engine::Files::getInstance());
    return instance;
}

AppLanguage::AppLanguage(engine::Store& store, const engine::Files& files) : store_(store), files_(files)
{
    loadLanguage();
}

int AppLanguage::getDeviceLanguage() const
{
    int code = engine::Device::getLanguageCode();
    if (code == ENGLISH || code == GERMAN || code == SPANISH) return code;
    return ENGLISH;
}

void AppLanguage::detectCurrentLanguage()
{
    std::string choice = StoredKeys::APP_LANGUAGE.get(store_);
    if (choice == DEVICE_LANGUAGE)
        language = getDeviceLanguage();
    else if (choice == "spanish")
        language = SPANISH;
    else if (choice == "german")
        language = GERMAN;
    else
        language = ENGLISH;
}

std::string AppLanguage::getLanguageString(int code)
{
    if (code == GERMAN) return "german";
    if (code == SPANISH) return "spanish";
    return "english";
}

void AppLanguage::loadLanguage()
{
    detectCurrentLanguage();
    std::string file = "languages/" + getLanguageString() + ".xml";
    // The new texts are gathered apart and moved in last, so a missing file leaves an empty
    // dictionary, not the previous language's texts.
    engine::PropertyMap fresh;
    std::string loaded;
    if (files_.exists(file)) {
        engine::plist::Result<engine::PropertyMap> read = files_.readPropertyMap(file);
        if (!read) engine::fatalDataError(read.file, "", read.reason);
        fresh = std::move(read.value);
        loaded = file;
    }
    texts = std::move(fresh);
    file_ = loaded;
}

void AppLanguage::setLanguage(int code)
{
    language = code;
    // Storing a name replaces a "deviceLanguage" choice, so the device is no longer followed. Code
    // 7 stores "english", and the reload then sets the code to 0.
    StoredKeys::APP_LANGUAGE.set(getLanguageString(), store_);
    loadLanguage();
}

std::string AppLanguage::getString(const std::string& section, const std::string& key) const
{
    if (file_.empty()) return key;
    // Gives the reference below a null value to bind to when the section is absent or is no
    // dictionary; both cases then end as a missing text.
    static const engine::PropertyValue none;
    const engine::PropertyValue& sectionValue = engine::lookup(texts, section);
    const engine::PropertyValue& text = sectionValue.getType() == engine::PropertyValue::Type::Map
                                            ? engine::lookup(sectionValue.asMap(), key)
                                            : none;
    switch (text.getType()) {
    case engine::PropertyValue::Type::Null:
        engine::fatalDataError(file_, section + "." + key, "the text is missing");
    case engine::PropertyValue::Type::List:
    case engine::PropertyValue::Type::Map:
        engine::fatalDataError(file_, section + "." + key, "expected text");
    default:
        return text.asString();
    }
}

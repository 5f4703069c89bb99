/*
 * Reads and writes typed values in the key-value store under each key object's name. The overloads
 * without a store pass on to those that take one, using Store::getInstance(), so the conversion
 * for each type is written once. Key objects hold no stored value, so each get asks the store
 * again.
 */
#include "app/StoredKeys.h"

#include "engine/io/Store.h"

#include <cstdlib>

using engine::Store;

bool BoolKey::get(const Store& store) const
{
    return store.getBoolForKey(name_, default_);
}
bool BoolKey::get() const
{
    return get(Store::getInstance());
}
void BoolKey::set(bool value, Store& store) const
{
    store.setBoolForKey(name_, value);
}
void BoolKey::set(bool value) const
{
    set(value, Store::getInstance());
}

int IntKey::get(const Store& store) const
{
    return store.getIntegerForKey(name_, default_);
}
int IntKey::get() const
{
    return get(Store::getInstance());
}
void IntKey::set(int value, Store& store) const
{
    store.setIntegerForKey(name_, value);
}
void IntKey::set(int value) const
{
    set(value, Store::getInstance());
}

std::string TextKey::get(const Store& store) const
{
    return store.getStringForKey(name_, default_);
}
std::string TextKey::get() const
{
    return get(Store::getInstance());
}
void TextKey::set(const std::string& value, Store& store) const
{
    store.setStringForKey(name_, value);
}
void TextKey::set(const std::string& value) const
{
    set(value, Store::getInstance());
}

long CounterKey::get(const Store& store) const
{
    // Conversion stops at the first character that is not part of the number: "12abc" reads as 12,
    // empty text as 0. A number too large for long reads as the largest long.
    return std::strtol(store.getStringForKey(name_, "0").c_str(), nullptr, 10);
}
long CounterKey::get() const
{
    return get(Store::getInstance());
}
void CounterKey::set(long value, Store& store) const
{
    store.setStringForKey(name_, std::to_string(value));
}
void CounterKey::set(long value) const
{
    set(value, Store::getInstance());
}

namespace StoredKeys {

TextKey highScore(int levelNumber)
{
    // Level 3 is kept under "high-score-level-3"; changing the prefix would leave existing records
    // unread.
    return TextKey("high-score-level-" + std::to_string(levelNumber), "0,0,0");
}

BoolKey achievement(const std::string& achievementId)
{
    return BoolKey("achievement_" + achievementId, false);
}

} // namespace StoredKeys

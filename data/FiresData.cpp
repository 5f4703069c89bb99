/*
 * Loads a level's fire settings through two readers, one for the top level and one for the "fire"
 * dictionary. Both refer to the local map, which must live until the record is filled.
 */
#include "data/FiresData.h"

#include "data/DefinitionReader.h"
#include "engine/io/Files.h"

FiresData FiresData::read(const engine::Files& files, const std::string& folder)
{
    FiresData data;
    data.file = fileOf(folder);
    engine::PropertyMap map = files.requireMap(data.file);
    DefinitionReader top(data.file, map);
    data.maxFires = top.requireInt("maxFires", MAX_FIRES);

    DefinitionReader fire(data.file, top.requireMap("fire"), "fire");
    const std::vector<float> time = fire.requireNumbers("incomingTime", 2);
    data.incomingTime = fire.inRange("incomingTime", time[0], INCOMING_TIME);
    data.incomingTimeDelta = fire.inRange("incomingTime", time[1], ranges::SECONDS);
    // With "5,2" the gap between outbreaks runs from 3 to 7 seconds. "5,6" is refused because a
    // gap could be −1, while equal values pass and allow 0.
    if (data.incomingTimeDelta > data.incomingTime)
        fire.fail("incomingTime", "the spread is wider than the time, so fires would come before the last");

    const engine::PropertyList& positions = fire.requireList("incomingPositions");
    if (positions.size() > MAX_POSITIONS)
        fire.fail("incomingPositions", "more than " + std::to_string(MAX_POSITIONS) + " positions");
    for (std::size_t i = positions.size(); i-- > 0;)
        data.incomingPositions.push_back(
            CirclePlacementData::readElement(fire, "incomingPositions", positions, i));
    return data;
}

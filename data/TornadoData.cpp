/*
 * Builds a tornado record through the reader's require calls for id, speed and circles; the type
 * is set here.
 */
#include "data/TornadoData.h"

#include "data/DefinitionReader.h"

TornadoData TornadoData::read(const DefinitionReader& reader)
{
    TornadoData tornado;
    tornado.id = reader.requireText("id");
    tornado.speed = reader.requireFloat("speed", ranges::NON_NEGATIVE);
    tornado.collisions = reader.requireCircles("collisions");
    tornado.type = OBJ_TORNADO;
    return tornado;
}

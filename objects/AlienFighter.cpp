/*
 * Creates a fighter at its launch position and works out where its straight flight will cross the
 * screen edge. That spot is registered with the running playfield under the fighter's objectId and
 * withdrawn by the same id on deletion. The position must be set before registerExit, which
 * projects the flight line from it.
 */
#include "objects/AlienFighter.h"

#include "data/Geometrics.h"
#include "engine/scene/Director.h"
#include "objects/GameController.h"
#include "objects/Playfield.h"
#include "objects/Rotor.h" // an aircraft holds its rotors by RefPtr

#include <cmath>

using engine::RefPtr;

RefPtr<AlienFighter> AlienFighter::createAlienFighter(const IncomingObjectData& data)
{
    RefPtr<AlienFighter> fighter(new AlienFighter());
    if (!fighter->start() || !fighter->setData(data)) return nullptr;
    fighter->showsWarning = false;
    // setData starts an aircraft behind its entry point; a fighter leaves from the bay.
    fighter->setPosition(data.x, data.y);
    fighter->registerExit();
    return fighter;
}

void AlienFighter::registerExit()
{
    Playfield* game = Playfield::running();
    if (!game) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    const Geometrics::Point from(getPositionX(), getPositionY());
    // A line far beyond any screen along the flight direction.
    const float reach = w * w + h * h;
    const Geometrics::Point to(from.x + direction.x * reach, from.y + direction.y * reach);
    struct Edge {
        Geometrics::Point a, b;
        Axis axis;
        bool alongX;
    };
    const Edge edges[] = {{{0, h}, {w, h}, TOP, true},
                          {{0, 0}, {w, 0}, BOTTOM, true},
                          {{0, 0}, {0, h}, LEFT, false},
                          {{w, 0}, {w, h}, RIGHT, false}};
    // The first edge hit ends the search, so a flight through a corner, which touches two edges,
    // is still registered once.
    for (const Edge& edge : edges) {
        float t = 0;
        Geometrics::Point hit;
        if (!Geometrics::segmentIntersectSegment(from, to, edge.a, edge.b, t, hit)) continue;
        GameController::InvalidIncomingPosition exit;
        exit.axis = edge.axis;
        // Stored as a fraction of the edge, independent of screen size: a hit at x = 120 on a
        // width of 480 gives 0.25.
        exit.position = edge.alongX ? hit.x / w : hit.y / h;
        exit.objectId = objectId;
        game->addInvalidIncomingPosition(exit);
        return;
    }
}

void AlienFighter::willBeDeleted()
{
    if (Playfield* game = Playfield::running()) game->removeInvalidIncomingPositionsWithObjectId(objectId);
    Airplane::willBeDeleted();
}

#pragma once

#include "engine/base/Ref.h"
#include "objects/Airplane.h"

// An alien fighter: an armed aircraft of the definition "alien-viper" that leaves its
// mothership's bay and flies straight on until it has left the screen, firing its lasers
// at the player's aircraft. While it is in play the traffic brings no aircraft in where it
// will leave the screen.
class AlienFighter : public Airplane {
public:
    // Null when the sprite set-up fails.
    static engine::RefPtr<AlienFighter> createAlienFighter(const IncomingObjectData& data);

    void willBeDeleted() override;

    AlienFighter() = default;

private:
    // Announces the spot of the edge that the straight flight crosses.
    void registerExit();
};

#pragma once

// The kind of a level, 0 … 10, derived from the level's number by a fixed table when the
// level's record is built. It picks the game mode (3 fire-fighting, 6 combat, 9 aliens,
// any other the classic landing game) and everything that varies by level inside a mode:
// the traffic controller's model substitutions and position rule, the achievements of
// their own. A plain int, as the stored records and the traffic rules compare it with
// numbers.
using Level = int;

/*
 * Builds a rotor from already split text; at() throws if there are fewer than four fields.
 */
#include "data/RotorData.h"

#include "data/TextFields.h"

RotorData RotorData::fromFields(const std::vector<std::string>& fields)
{
    RotorData rotor;
    rotor.position = {readDecimal(fields.at(0)), readDecimal(fields.at(1))};
    rotor.spriteFrame = trimBlanks(fields.at(2));
    rotor.speed = readDecimal(fields.at(3));
    return rotor;
}

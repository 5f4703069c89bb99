/*
 * Turns split exhaust text into a record; with fewer than three fields, at() throws.
 */
#include "data/ExhaustData.h"

#include "data/TextFields.h"

ExhaustData ExhaustData::fromFields(const std::vector<std::string>& fields)
{
    ExhaustData exhaust;
    exhaust.position = {readDecimal(fields.at(0)), readDecimal(fields.at(1))};
    exhaust.name = trimBlanks(fields.at(2));
    return exhaust;
}

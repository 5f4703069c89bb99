/*
 * Makes an empty cell that belongs to no row yet.
 */
#include "engine/ui/TableViewCell.h"

namespace engine {

RefPtr<TableViewCell> TableViewCell::create()
{
    return createWith<TableViewCell>();
}

} // namespace engine

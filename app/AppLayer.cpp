/*
 * Registers a new layer as AppData's current one and, on destruction, unregisters it unless
 * another has taken its place.
 */
#include "app/AppLayer.h"

#include "app/AppData.h"
#include "app/SceneControl.h"

AppLayer::AppLayer()
{
    AppData::getInstance()->currentLayer = this;
}

AppLayer::~AppLayer()
{
    AppData* data = AppData::getInstance();
    if (data->currentLayer == this) data->currentLayer = nullptr;
}

void AppLayer::onViewResized()
{
    SceneControl::rebuildPage();
}

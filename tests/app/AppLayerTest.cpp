#include "app/AppLayer.h"

#include "app/AppData.h"

#include <gtest/gtest.h>

namespace {

class Page final : public AppLayer {
public:
    static engine::RefPtr<Page> create() { return createWith<Page>(); }
};

TEST(AppLayerTest, the_newest_layer_is_the_current_one_until_it_goes)
{
    AppData* data = AppData::getInstance();
    engine::RefPtr<Page> first = Page::create();
    EXPECT_EQ(data->currentLayer, first.get());

    // The next page is built before the old one goes: the old one leaves the name alone.
    engine::RefPtr<Page> second = Page::create();
    EXPECT_EQ(data->currentLayer, second.get());
    first.reset();
    EXPECT_EQ(data->currentLayer, second.get());

    second.reset();
    EXPECT_EQ(data->currentLayer, nullptr);
}

} // namespace

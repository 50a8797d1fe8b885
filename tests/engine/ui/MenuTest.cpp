/*
 * Feeds touches through the UI fixture to a two-button menu and checks which items are activated,
 * selected or redrawn. Button callbacks append their names to a shared list, so most tests act,
 * then compare that list. Touches are sent as single taps or as separate began, moved and ended
 * events when the state in between matters. Later tests cover layout, toggles, and a callback that
 * tears down the screen it belongs to.
 */
#include "engine/ui/Menu.h"

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"

namespace engine {
namespace {

// A menu at (0, 0) with two 100 x 50 buttons centred at (100, 100) and (300, 100).
class MenuTest : public test::UiFixture {
protected:
    // The menu hangs under holder and not directly under the scene, so that tests can hide or
    // remove an ancestor of it.
    MenuTest() {
        holder = Node::create();
        scene->addChild(holder);
        left = button("left");
        right = button("right");
        right->setPosition({300, 100});
        left->setPosition({100, 100});
        menu = Menu::create({left, right});
        holder->addChild(menu);
    }

    // The name is captured by value because the parameter is gone once this returns. All three
    // pictures share one size, so a change of state leaves the hit area at 100 x 50.
    Ref<MenuItemSprite> button(std::string name) {
        return MenuItemSprite::create(picture(100, 50), picture(100, 50), picture(100, 50),
                                      [this, name](MenuItem&) { activated.push_back(name); });
    }

public:  // the case table below reaches these through a MenuTest&
    Ref<Node> holder;
    Ref<Menu> menu;
    Ref<MenuItemSprite> left, right;
    std::vector<std::string> activated;
};

using Names = std::vector<std::string>;

TEST_F(MenuTest, ATouchEndingOnTheItemItBeganOnActivatesIt) {
    // The left button spans x 50..150 and y 75..125, so (60, 80) is inside, while x 200 falls in
    // the gap before the right one starts at 250.
    tap({60, 80});  // near the corner of the left button
    EXPECT_EQ(activated, Names{"left"});
    tap({200, 100});  // between the buttons
    EXPECT_EQ(activated, Names{"left"});
}

TEST_F(MenuTest, ThePressedItemIsSelectedUntilTheFingerLeavesIt) {
    began({100, 100});
    frame();
    EXPECT_TRUE(left->isSelected());
    EXPECT_TRUE(left->selectedImage()->isVisible());
    EXPECT_FALSE(left->normalImage()->isVisible());
    moved({100, 300});  // off every item
    frame();
    EXPECT_FALSE(left->isSelected());
    EXPECT_TRUE(left->normalImage()->isVisible());
    moved({300, 110});  // onto the other one
    ended({300, 110});
    frame();
    // Lifting the finger clears the selection as well as activating the item.
    EXPECT_FALSE(right->isSelected());
    EXPECT_EQ(activated, Names{"right"});  // the one the finger lifted on
}

TEST_F(MenuTest, ATouchThatLeavesTheItemDoesNotActivate) {
    began({100, 100});
    moved({100, 300});
    ended({100, 300});
    frame();
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, HiddenOrDisabledMenusAndItemsTakeNoTap) {
    struct Case {
        const char* what;
        void (*set)(MenuTest&);
        bool activates;
    };
    const Case cases[] = {
        {"as made", [](MenuTest&) {}, true},
        {"menu hidden", [](MenuTest& t) { t.menu->setVisible(false); }, false},
        {"ancestor hidden", [](MenuTest& t) { t.holder->setVisible(false); }, false},
        {"menu disabled", [](MenuTest& t) { t.menu->setEnabled(false); }, false},
        {"item disabled", [](MenuTest& t) { t.left->setEnabled(false); }, false},
        {"item hidden", [](MenuTest& t) { t.left->setVisible(false); }, false},
        {"menu transparent", [](MenuTest& t) { t.menu->setOpacity(0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every setting is restored first, so each case differs from the starting state by its own
        // change alone and the order of cases does not matter.
        menu->setVisible(true);
        holder->setVisible(true);
        menu->setEnabled(true);
        left->setEnabled(true);
        left->setVisible(true);
        menu->setOpacity(255);
        c.set(*this);
        // A listener asked after the menu: it hears the tap exactly when the menu ignores it.
        int below = 0;
        TouchHandlers h;
        // The comma expression counts the touch and then returns false, so this listener does not
        // claim it.
        h.began = [&below](const Touch&) { return ++below, false; };
        ListenerId id = input().addTouchListener(1, h);
        activated.clear();
        tap({100, 100});
        EXPECT_EQ(activated.size(), c.activates ? 1u : 0u);
        EXPECT_EQ(below, c.activates ? 0 : 1);
        // The handler refers to below, a local of this iteration, so it must be gone before the
        // next one begins.
        input().removeListener(id);
    }
}

TEST_F(MenuTest, DisablingTheMenuDuringATouchKeepsItFromActivating) {
    began({100, 100});
    frame();
    menu->setEnabled(false);
    ended({100, 100});
    frame();
    EXPECT_TRUE(activated.empty());
    // The selection made by the touch is dropped too, so the button is not left looking pressed.
    EXPECT_FALSE(left->isSelected());
}

TEST_F(MenuTest, ItemsAnswerToTheirTransformedRectangle) {
    menu->setPosition({50, 0});
    left->setScale(2);  // now 200 x 100 around (150, 100)
    // The menu's offset moves the centre to x 150 and the scale makes the half size 100 x 50. The
    // right edge is then 250 and the top 150, so (245, 145) is just inside.
    tap({245, 145});
    EXPECT_EQ(activated, Names{"left"});
    activated.clear();
    tap({255, 100});  // just past its right edge
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, PicturesFollowTheItemsState) {
    left->setEnabled(false);
    EXPECT_TRUE(left->disabledImage()->isVisible());
    EXPECT_FALSE(left->normalImage()->isVisible());
    left->setEnabled(true);
    // Replacing a picture at run time: the old one leaves, the size follows the new one.
    Ref<Node> old(left->normalImage());
    // The reference taken above keeps the old picture alive, so its parent can be checked after
    // the swap.
    left->setNormalImage(picture(40, 20));
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(left->contentSize(), Size(40, 20));
    EXPECT_TRUE(left->normalImage()->isVisible());
    left->setSelectedImage(nullptr);  // the normal picture stands in
    left->selected();
    EXPECT_TRUE(left->normalImage()->isVisible());
}

TEST_F(MenuTest, OpacityAndTintCascadeToThePictures) {
    menu->setOpacity(128);
    left->setColor({255, 0, 0});
    EXPECT_EQ(left->normalImage()->displayedOpacity(), 128);
    EXPECT_EQ(left->normalImage()->displayedColor(), (Color3B{255, 0, 0}));
}

TEST_F(MenuTest, AlignsItemsHorizontallyAroundTheOrigin) {
    auto narrow = MenuItemSprite::create(picture(50, 10));
    auto scaled = MenuItemSprite::create(picture(15, 10));
    scaled->setScale(2);  // counts as 30 wide
    auto row = Menu::create({MenuItemSprite::create(picture(100, 10)), narrow, scaled});
    // The row starts at x -100. The first item is centred at -100 + 50 = -50 and ends at 0; the
    // second spans 10..60 with centre 35; the third spans 70..100 with centre 85.
    row->alignItemsHorizontally(10);  // 100 + 10 + 50 + 10 + 30 = 200 wide
    auto items = row->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->position(), Vec2(-50, 0));
    EXPECT_EQ(items[1]->position(), Vec2(35, 0));
    EXPECT_EQ(items[2]->position(), Vec2(85, 0));
}

TEST_F(MenuTest, ACallbackMayReplaceTheWholeScreen) {
    // Raw pointers are captured so that the callback itself does not keep the nodes alive. The
    // menu goes first, because removing holder first could destroy the menu and leave m dangling.
    left->setCallback([this, m = menu.get(), h = holder.get()](MenuItem&) {
        m->removeFromParent();  // destroys the menu and this item while the callback runs
        h->removeFromParent();
        director().replaceScene(Scene::create());
        activated.push_back("gone");
    });
    // With the fixture's own references dropped, the scene tree is what holds the menu and its
    // parent until the callback detaches them.
    menu.reset();
    holder.reset();
    tap({100, 100});
    frame();
    EXPECT_EQ(activated, Names{"gone"});
    EXPECT_EQ(input().touchListenerCount(), 0u);
}

TEST_F(MenuTest, ToggleSwitchesStateThenCallsBack) {
    std::vector<size_t> seen;
    auto toggle = MenuItemToggle::create(
        {MenuItemSprite::create(picture(60, 60)), MenuItemSprite::create(picture(80, 80))},
        [&seen](MenuItem& sender) {
            // The cast holds because the sender is the toggle this callback was given to. The
            // index read here is already the new one.
            seen.push_back(static_cast<MenuItemToggle&>(sender).selectedIndex());
        });
    toggle->setPosition({500, 500});
    menu->addItem(toggle);
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    EXPECT_EQ(toggle->contentSize(), Size(60, 60));
    tap({500, 500});
    EXPECT_EQ(seen, (std::vector<size_t>{1}));
    EXPECT_EQ(toggle->contentSize(), Size(80, 80));
    EXPECT_EQ(toggle->selectedItem()->parent(), toggle.get());
    // Only the item for the current state is a child; the other is detached until its turn comes,
    // and the toggle takes the size of the one shown.
    EXPECT_EQ(toggle->childCount(), 1u);
    toggle->activate();  // as if tapped: wraps round to the first state
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0}));
    toggle->setEnabled(false);
    // A disabled toggle ignores a direct activate as well as a tap, so the count stays at 2.
    toggle->activate();
    tap({500, 500});
    EXPECT_EQ(seen.size(), 2u);
    toggle->setSelectedIndex(1);  // quietly
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(toggle->selectedIndex(), 1u);
}

TEST_F(MenuTest, OneFingerAtATime) {
    began({100, 100}, 1);
    began({300, 100}, 2);  // the menu is busy: this one goes past it
    // The second finger lifts on the right button while the first is still down, and this
    // activates nothing; the first finger's touch carries on undisturbed.
    ended({300, 100}, 2);
    ended({100, 100}, 1);
    frame();
    EXPECT_EQ(activated, Names{"left"});
}

}  // namespace
}  // namespace engine

/*
 * Checks that Singleton builds its object once, and that MonoSingleton finds a placed object first
 * and creates one only when none is left.
 */
#include "app/core/singleton.h"

#include <gtest/gtest.h>

namespace {

struct Counter {
    Counter() { ++constructed; }
    static inline int constructed = 0;
};

TEST(Singleton, SameObjectOnEveryCall) {
    Counter& a = app::Singleton<Counter>::Instance();
    Counter& b = app::Singleton<Counter>::Instance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(Counter::constructed, 1);
}

class Component : public app::MonoSingleton<Component> {
  public:
    virtual ~Component() = default;
    int id = 0;
};

TEST(MonoSingleton, FindsThePlacedObjectThenCreatesOneOnlyWhenNoneIsLeft) {
    {
        // The inner scope destroys this object before Peek is called. The id of 0 further down
        // then shows that Instance made a new object and did not return the one holding 42.
        Component placed;
        placed.id = 42;
        EXPECT_EQ(&Component::Instance(), &placed);
        EXPECT_EQ(&Component::Instance(), &placed);
    }
    EXPECT_EQ(Component::Peek(), nullptr) << "a destroyed object must not stay cached";
    Component& created = Component::Instance();
    EXPECT_EQ(created.id, 0);
    EXPECT_EQ(&Component::Instance(), &created);
}

}  // namespace

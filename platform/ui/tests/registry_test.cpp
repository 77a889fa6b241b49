// The run-time class registry: classes entered by number, made from a
// number, and never made when they are not of the kind asked for.
#include <gtest/gtest.h>

#include "platform/ui/object.h"

namespace plat::ui {
namespace {

// Counts the objects made by the constructors below. The fixture resets it for each test, so a
// test can show that a refused number made no object at all, not just that none was returned.
int constructed = 0;

// Abstract, so it can be asked for as a kind but never made itself.
class Command : public Object {
  PLAT_UI_DECLARE_DYNAMIC(Command)
 public:
  virtual int Type() const = 0;
};
// Enters the class with its base but with no number and no creator.
PLAT_UI_IMPLEMENT_DYNAMIC(Command, Object)

class MaterialCommand : public Command {
  PLAT_UI_DECLARE_DYNAMIC(MaterialCommand)
 public:
  MaterialCommand() { ++constructed; }
  int Type() const override { return 201; }
};
// The number is what the registry finds the class by, and this form also lets it make one.
PLAT_UI_IMPLEMENT_SERIAL(MaterialCommand, Command, 201)

class Mark : public Object {
  PLAT_UI_DECLARE_DYNAMIC(Mark)
 public:
  Mark() { ++constructed; }
};
PLAT_UI_IMPLEMENT_SERIAL(Mark, Object, 6)

class CircleMark : public Mark {
  PLAT_UI_DECLARE_DYNAMIC(CircleMark)
};
PLAT_UI_IMPLEMENT_SERIAL(CircleMark, Mark, 2)

class CylinderMark : public Mark {
  PLAT_UI_DECLARE_DYNAMIC(CylinderMark)
};
// The same number as CircleMark on purpose: the order of registration decides between them.
PLAT_UI_IMPLEMENT_SERIAL(CylinderMark, Mark, 2)

class AbstractMark : public Mark {
  PLAT_UI_DECLARE_DYNAMIC(AbstractMark)
};
// The class could be constructed, but without a creator the registry cannot make it.
PLAT_UI_IMPLEMENT_DYNAMIC(AbstractMark, Mark)

class Registry : public ::testing::Test {
 protected:
  Registry() {
    constructed = 0;
    // CylinderMark comes after CircleMark, which the test of the shared number 2 depends on.
    registry.Register(MaterialCommand::ClassInfo());
    registry.Register(Mark::ClassInfo());
    registry.Register(CircleMark::ClassInfo());
    registry.Register(CylinderMark::ClassInfo());
  }
  // Each test has its own registry, so what one test registers does not show up in another.
  ClassRegistry registry;
};

TEST_F(Registry, CreatesTheClassRegisteredUnderANumber) {
  auto command = registry.CreateAs<Command>(201);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->Type(), 201);
  EXPECT_TRUE(command->IsKindOf(RuntimeClassOf<Command>()));
  EXPECT_STREQ(command->GetRuntimeClass()->className, "MaterialCommand");
}

TEST_F(Registry, TheLastRegisteredClassOfANumberWins) {
  const RuntimeClass* found = registry.FindBySchema(2);
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->className, "CylinderMark");
  registry.Register(CircleMark::ClassInfo());  // registering again moves it to the head
  EXPECT_STREQ(registry.FindBySchema(2)->className, "CircleMark");
  EXPECT_EQ(registry.Classes().front(), &CircleMark::ClassInfo());
}

TEST_F(Registry, ANumberOfAnotherKindMakesNoObjectAtAll) {
  EXPECT_EQ(registry.CreateAs<Command>(6), nullptr);  // a mark's number sent as a command
  EXPECT_EQ(registry.CreateAs<Mark>(201), nullptr);
  // The kind is checked on the class before anything is constructed.
  EXPECT_EQ(constructed, 0);
}

TEST_F(Registry, UnknownNumbersAndClassesWithoutCreatorGiveNothing) {
  EXPECT_EQ(registry.CreateAs<Command>(227), nullptr);
  EXPECT_EQ(registry.Create(248), nullptr);
  registry.Register(AbstractMark::ClassInfo());
  // A class without a number can still be found by its name.
  EXPECT_EQ(registry.FindByName("AbstractMark")->schema, kNoSchema);
  AbstractMark made;
  EXPECT_TRUE(made.IsKindOf(RuntimeClassOf<Mark>()));
  // AbstractMark carries kNoSchema, but that value marks a missing number and must not work as
  // one.
  EXPECT_EQ(registry.CreateAs<Mark>(kNoSchema), nullptr);
}

TEST_F(Registry, ARegistrationLastsAsLongAsItsObject) {
  ClassRegistry local;
  {
    // The registration enters the class into the given registry and takes it out when the block
    // ends.
    ClassRegistration registration(Mark::ClassInfo(), local);
    EXPECT_NE(local.FindBySchema(6), nullptr);
  }
  EXPECT_EQ(local.FindBySchema(6), nullptr);
}

TEST_F(Registry, IsDerivedFromFollowsTheBaseChain) {
  EXPECT_TRUE(CylinderMark::ClassInfo().IsDerivedFrom(&Mark::ClassInfo()));
  EXPECT_TRUE(CylinderMark::ClassInfo().IsDerivedFrom(&Object::ClassInfo()));
  EXPECT_FALSE(Mark::ClassInfo().IsDerivedFrom(&CylinderMark::ClassInfo()));
  // Both go back to Object, but a common base does not make one derived from the other.
  EXPECT_FALSE(MaterialCommand::ClassInfo().IsDerivedFrom(&Mark::ClassInfo()));
}

}  // namespace
}  // namespace plat::ui

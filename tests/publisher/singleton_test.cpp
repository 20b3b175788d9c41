/*
 * Checks how the two kinds of singleton are created, found again and replaced, and also covers the
 * JSON helpers and the stored user id. A plain singleton lives in static storage and is reached
 * without an engine, so a test has to dispose of it itself. A persistent one is a component on a
 * scene object and is looked up through the fixture's engine. Several tests step the engine before
 * they look again, because scene loads and object removal are given a frame to run.
 */
#include "publisher_fixture.hpp"

namespace pubtest {

// The two counters differ in lifetime: made is static and counts constructions across Dispose,
// while inits belongs to one object and starts at 0 again in a replacement.
class Counted : public veltrix::Singleton<Counted> {
public:
    static inline int made = 0;
    int inits = 0;
    void OnSingletonInit() override { ++inits; }

private:
    // The constructor is private, so the creator can build the object only through this
    // friendship.
    friend class veltrix::SingletonCreator;
    Counted() { ++made; }
};

class PublicCtor : public veltrix::Singleton<PublicCtor> {
public:
    PublicCtor() = default;
};

class Manager : public veltrix::PersistentSingleton<Manager> {
public:
    int inits = 0;
    void OnSingletonInit() override { ++inits; }
};

using Singletons = PublisherTest;

TEST_F(Singletons, PlainSingletonIsMadeOnceThroughItsHiddenConstructor) {
    // A static instance can outlast an earlier test in the same process, so it is dropped before
    // the count is reset.
    Counted::Dispose();
    Counted::made = 0;
    Counted& first = Counted::Instance();
    EXPECT_EQ(&Counted::Instance(), &first);
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(first.inits, 1);
    Counted::Dispose();
    // The replacement was initialised once itself, so inits is 1 again although made has reached
    // 2.
    EXPECT_EQ(Counted::Instance().inits, 1);
    EXPECT_EQ(Counted::made, 2);
}

TEST_F(Singletons, PublicConstructorFailsOnEveryUseWithTheFullTypeName) {
    // The second round shows that a failed first use leaves nothing behind that would let a later
    // call succeed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            PublicCtor::Instance();
            FAIL() << "made a singleton through a public constructor";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Non-public ctor() not found! in pubtest::PublicCtor");
        }
    }
}

TEST_F(Singletons, PersistentManagerLivesOnItsOwnObjectAcrossScenes) {
    world().register_scene("A", 0, [](eng::Engine&) {});
    world().register_scene("B", 1, [](eng::Engine&) {});
    ASSERT_TRUE(engine().start("A"));
    Manager& m = veltrix::PersistentSingleton<Manager>::Instance(engine());
    EXPECT_EQ(&veltrix::PersistentSingleton<Manager>::Instance(engine()), &m);
    EXPECT_EQ(m.object().name(), "[Singleton]Manager");
    EXPECT_TRUE(m.object().persistent());
    EXPECT_EQ(m.inits, 1);
    world().load_scene("B");
    h->step();
    EXPECT_EQ(&veltrix::PersistentSingleton<Manager>::Instance(engine()), &m);
}

TEST_F(Singletons, HandPlacedManagerIsTakenAsItIs) {
    // The component is added directly, so inits staying 0 shows that the lookup adopts it without
    // running OnSingletonInit.
    Manager* placed = world().create("Placed")->add<Manager>();
    Manager& m = veltrix::PersistentSingleton<Manager>::Instance(engine());
    EXPECT_EQ(&m, placed);
    EXPECT_EQ(m.object().name(), "Placed");
    EXPECT_FALSE(m.object().persistent());
    EXPECT_EQ(m.inits, 0);
}

TEST_F(Singletons, DestroyedManagerIsMadeAfreshOnNextUse) {
    Manager* first = &veltrix::PersistentSingleton<Manager>::Instance(engine());
    // The 7 marks the old object. Addresses are not compared, since a new object may be given the
    // freed one's memory.
    first->inits = 7;
    first->object().destroy();
    h->step();
    Manager& second = veltrix::PersistentSingleton<Manager>::Instance(engine());
    EXPECT_EQ(second.inits, 1);
    EXPECT_EQ(second.object().name(), "[Singleton]Manager");
}

TEST_F(Singletons, JsonReadingDropsByteOrderMarksAndNull) {
    using veltrix::FrameworkUtils;
    const auto parsed = FrameworkUtils::JsonDeserialize("\xEF\xBB\xBF{\"a\":1}\xEF\xBB\xBF");
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["a"], 1);
    EXPECT_FALSE(FrameworkUtils::JsonDeserialize("null"));
    EXPECT_THROW(FrameworkUtils::JsonDeserialize("{\"a\":"), veltrix::JsonReadError);
    // The Base64 forms swallow every failure.
    EXPECT_FALSE(FrameworkUtils::JsonDeserializeWithBase64("not base64!"));
    // The Base64 here is valid and only the JSON inside is cut short, so this reaches the parsing
    // step rather than the decoding step.
    EXPECT_FALSE(FrameworkUtils::JsonDeserializeWithBase64(eng::base64_encode("{\"a\":")));
    const std::string packed = FrameworkUtils::JsonSerializeWithBase64(eng::Json{{"a", 1}});
    EXPECT_EQ(*FrameworkUtils::JsonDeserializeWithBase64(packed), (eng::Json{{"a", 1}}));
    EXPECT_EQ(FrameworkUtils::JsonSerialize(eng::Json{{"a", 1}}, true), "{\n  \"a\": 1\n}");
}

TEST_F(Singletons, RandomUserIdIsKeptAcrossRuns) {
    const std::string id = veltrix::FrameworkUtils::GetRandomUserId(engine());
    // 39 is the 7 letters of "android" plus 32 lower-case hexadecimal digits.
    EXPECT_EQ(id.size(), 39u);
    EXPECT_EQ(id.substr(0, 7), "android");
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 7), std::string::npos);
    restart();
    EXPECT_EQ(veltrix::FrameworkUtils::GetRandomUserId(engine()), id);
}

}  // namespace pubtest

// Scene and template files: loading, references, errors, cloning, background loads.
#include <gtest/gtest.h>

#include <fstream>

#include "EngineTest.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

namespace bvtest {

// Scene files write these values by name, and the table further down pairs the two, so a new
// enumerator needs its own row there.
enum class Mood { Calm, Angry };

// A plain record with no base class: a Fields member is what lets the visitor walk it as an
// element of TestProbe's list.
struct Attack {
    std::string trigger;
    int damage = 0;
    // Calls to the visitor chain. The names are the JSON keys and also appear in error paths such
    // as TestProbe.attacks[1].damage, so renaming one changes the texts expected below.
    void Fields(bv::FieldVisitor& f) { f("trigger", trigger)("damage", damage); }
};

// One component carries many kinds of field: numbers, text, an enumeration, a vector, references
// to an object and to a component, a template and a list of records. The loading, error, cloning
// and dump tests share it, so a change to a default or a key touches several of them.
struct TestProbe : bv::Behaviour {
    int hp = 1;
    float speed = 0.0f;
    std::string label;
    Mood mood = Mood::Calm;
    bv::Vector3 offset;
    bv::Ref<bv::SceneObject> target;
    bv::Ref<TestProbe> peer;
    bv::Template spawn;
    std::vector<std::shared_ptr<Attack>> attacks;
    bool awoke = false;
    // The flag separates objects that have come alive, by loading or cloning, from a template's
    // prototype, on which it must stay false.
    void Awake() override { awoke = true; }
    // A key in a file that this list does not name is an error, as the hpp case shows, and
    // DumpObject writes its values under the same names.
    void Fields(bv::FieldVisitor& f) override {
        f("hp", hp)("speed", speed)("label", label)("mood", mood)("offset", offset)("target", target)("peer",
                                                                                                      peer);
        f("spawn", spawn)("attacks", attacks);
    }
};
// Files give the type as plain TestProbe, without the namespace.
BV_REGISTER_COMPONENT(TestProbe);

}  // namespace bvtest

template <>
struct bv::EnumNames<bvtest::Mood> {
    // Reading and dumping both go by these strings: "Angry" in a file becomes Mood::Angry, the
    // default is dumped as "Calm", and "Sleepy" has no row and is refused.
    static constexpr std::pair<bvtest::Mood, const char*> values[] = {{bvtest::Mood::Calm, "Calm"},
                                                                      {bvtest::Mood::Angry, "Angry"}};
};

namespace bvtest {
namespace {

class SceneFiles : public EngineTest {
protected:
    // Parses directly instead of going through ParseJson, so the text must be well-formed JSON;
    // what comes back in error is then a complaint of LoadObjects. Objects land in the active
    // scene, and "test.json" is only the name that messages must quote.
    bool LoadText(const std::string& text, std::string& error) {
        bv::Json j = bv::Json::parse(text);
        return bv::SceneLoader::LoadObjects(j, engine->activeScene(), "test.json", error);
    }
};

// The expected values live in the Arena scene file and must change together with it.
TEST_F(SceneFiles, LoadsObjectsFieldsAndReferences) {
    std::string error;
    ASSERT_TRUE(bv::SceneManager::LoadSceneNow("Arena", error)) << error;
    EXPECT_EQ(bv::SceneManager::GetActiveSceneName(), "Arena");
    bv::SceneObject* hero = bv::SceneObject::Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->layer(), 8);
    auto* p = hero->GetComponent<TestProbe>();
    ASSERT_NE(p, nullptr);
    // No frame has run yet: Awake is already done when LoadSceneNow returns.
    EXPECT_TRUE(p->awoke);
    EXPECT_EQ(p->hp, 30);
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->offset, bv::Vector3(1, 2, 3));
    // Find accepts a path, so this is the Model below Hero and not some other object of that name.
    EXPECT_EQ(p->target.get(), bv::SceneObject::Find("Hero/Model"));
    // A component reference names an object in the file and resolves to the component of the
    // field's type on it; an object without one is the WrongRefType case below.
    EXPECT_EQ(p->peer.get(), bv::SceneObject::Find("Dummy")->GetComponent<TestProbe>());
    ASSERT_EQ(p->attacks.size(), 2u);
    EXPECT_EQ(p->attacks[1]->trigger, "Kick");
    EXPECT_EQ(p->spawn.name(), "Enemy");
    EXPECT_EQ(hero->transform()->Find("Model")->localPosition(), bv::Vector3(0, 1, 0));
    // An instance of a template placed by the scene, with an override.
    bv::SceneObject* boss = bv::SceneObject::Find("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetComponent<TestProbe>()->hp, 99);
    EXPECT_EQ(boss->transform()->position(), bv::Vector3(5, 0, 0));
}

// Holds bare pointers, so the strings must outlive the whole test run. String literals do.
struct BadFile {
    const char* name;
    // The case's name, not its bytes, so ctest names stay the same from build to build.
    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
    // A list of root objects. It must be valid JSON, so that the failure comes from the loader's
    // checks and not from the parse in LoadText.
    const char* json;
    const char* expected;  // fragment of the error
};

class SceneFileErrors : public SceneFiles, public ::testing::WithParamInterface<BadFile> {};

// A load is all or nothing: one bad field deep in the text must leave the scene as it was, and the
// message must tell the file as well as the place.
TEST_P(SceneFileErrors, FailWholeWithPathAndField) {
    // With one object already there, the count would show both leftovers of the failed load and a
    // scene that was wiped by it.
    bv::SceneObject::Create("Existing");
    const size_t before = engine->activeScene().objects().size();
    std::string error;
    EXPECT_FALSE(LoadText(GetParam().json, error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    EXPECT_EQ(engine->activeScene().objects().size(), before) << "nothing half-created";
    // A frame after the failure gives any leftover of the load a chance to do harm while the test
    // still runs.
    Frames(1);
}

// Object paths join names with slashes, and an object without a usable name appears as "Object",
// hence "A/Object". List indexes start at zero, so attacks[1] is the second record, the one whose
// damage is true. The number cases sit outside what the field can hold: 4294967296 is 2 to the
// power 32 and would wrap to 0 in a 32-bit int, while -1e300 and 1e39 exceed a float's limit of
// about 3.4e38. The case name becomes part of the test name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SceneFiles, SceneFileErrors,
    ::testing::Values(
        BadFile{"UnknownComponent",
                R"([{"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]}])",
                "object \"A/B\", field \"Nope\": unknown component type"},
        BadFile{"UnknownField", R"([{"name":"A","components":[{"type":"TestProbe","hpp":3}]}])",
                "field \"TestProbe.hpp\": unknown field"},
        BadFile{"WrongType", R"([{"name":"A","components":[{"type":"TestProbe","hp":"many"}]}])",
                "field \"TestProbe.hp\": expected an integer"},
        BadFile{
            "WrongTypeInList",
            R"([{"name":"A","components":[{"type":"TestProbe","attacks":[{"damage":1},{"damage":true}]}]}])",
            "field \"TestProbe.attacks[1].damage\": expected an integer"},
        BadFile{"BadEnum", R"([{"name":"A","components":[{"type":"TestProbe","mood":"Sleepy"}]}])",
                "expected a value name of the enumeration"},
        BadFile{"MissingTemplate", R"([{"name":"A","components":[{"type":"TestProbe","spawn":"Ghost"}]}])",
                "missing template \"Ghost\""},
        BadFile{"MissingObject", R"([{"name":"A","components":[{"type":"TestProbe","target":"nobody"}]}])",
                "no object with id \"nobody\""},
        BadFile{"WrongRefType",
                R"([{"name":"A","id":"a"},{"name":"B","components":[{"type":"TestProbe","peer":"a"}]}])",
                "has no component of the referenced type"},
        BadFile{"UnknownTag", R"([{"name":"A","tag":"Wizard"}])", "unknown tag"},
        BadFile{"UnknownLayer", R"([{"name":"A","layer":"Sky"}])", "unknown layer"},
        BadFile{"UnknownObjectKey", R"([{"name":"A","colour":1}])", "unknown key \"colour\""},
        BadFile{"NameNotAString", R"([{"name":"A","children":[{"name":{"first":"B"}}]}])",
                "object \"A/Object\": \"name\" must be a string, found {\"first\": \"B\"}"},
        BadFile{
            "IntegerOutOfRange", R"([{"name":"A","components":[{"type":"TestProbe","hp":4294967296}]}])",
            "field \"TestProbe.hp\": expected an integer from -2147483648 to 2147483647, found 4294967296"},
        BadFile{"FloatOutOfRange", R"([{"name":"A","components":[{"type":"TestProbe","speed":-1e300}]}])",
                "field \"TestProbe.speed\": expected a number within the float range"},
        BadFile{"VectorOutOfRange", R"([{"name":"A","position":[0,1e39,0]}])",
                "field \"position\": expected [x, y, z]"}),
    [](const ::testing::TestParamInfo<BadFile>& i) { return std::string(i.param.name); });

// Text the library would parse but nothing after it could walk, and values too big to print whole.
TEST_F(SceneFiles, DeepOrHugeTextFailsWithAShortMessage) {
    // The expected text is the start of the message; an empty one marks input that must parse.
    struct Case {
        std::string text;
        std::string expected;
    };
    // Every bracket opens a level, so the 65th character is the first one past the limit of 64,
    // and parsing must stop there instead of descending 200000 levels.
    const std::string deepList = std::string(200000, '[') + std::string(200000, ']');
    const std::string deepObject = [] {
        std::string t;
        for (int i = 0; i < 70; ++i) t += "{\"children\":[";
        for (int i = 0; i < 70; ++i) t += "]}";
        return t;
    }();
    const Case cases[] = {
        {deepList, "deep.json: malformed JSON at line 1, column 65: nesting deeper than 64 levels"},
        {"[\n" + deepObject + "]",
         "deep.json: malformed JSON at line 2, column 416: nesting deeper than 64 levels"},
        {"{\"a\": [1, 2e400]}",
         "deep.json: malformed JSON at line 1, column 16: number overflow parsing '2e400'"},
        {"{\"a\": \"[\\\"\"}", ""},  // brackets inside strings do not count
        {"{\"a\": }", "deep.json: malformed JSON at line 1, column "},
    };
    for (const Case& c : cases) {
        bv::Json j;
        std::string error;
        const bool ok = bv::ParseJson(c.text, "deep.json", j, error);
        EXPECT_EQ(ok, c.expected.empty()) << error;
        // Position zero means the message begins with the expected text. An empty text is found at
        // zero in any string, so the good case passes here too.
        EXPECT_EQ(error.find(c.expected), 0u) << error;
        // The input can be 400000 characters long; the message must not carry it along.
        EXPECT_LT(error.size(), 300u) << error;
    }

    // A field error shows the start of a huge value, not all of it.
    bv::Json big = bv::Json::array();
    // Printed whole, this list would take more than ten million characters.
    for (int i = 0; i < 100000; ++i) big.push_back({{"k", std::string(100, 'x')}});
    const std::string shown = bv::JsonPreview(big);
    EXPECT_LE(shown.size(), 63u) << shown;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(shown.rfind("[{\"k\": \"xxx", 0), 0u) << shown;
    EXPECT_EQ(bv::JsonPreview(bv::Json::parse("[1, {\"a\": true}]")), "[1, {\"a\": true}]");

    // Cut inside a character a preview would be invalid text; every cut lands between characters.
    for (const std::string unit : {"\u00e9", "\u20ac", "\U0001F600"}) {
        // The three characters take 2, 3 and 4 bytes in UTF-8, so 40 of them make 80, 120 or 160
        // bytes, more than the widest preview of 60.
        std::string text;
        for (int i = 0; i < 40; ++i) text += unit;
        // The text is tried as a plain string, as an object's key and as list elements, because a
        // cut can fall in any of these places.
        for (const bv::Json& j : {bv::Json(text), bv::Json{{text, 1}}, bv::Json::array({text, text})})
            for (size_t width : {5u, 16u, 60u}) {
                const std::string shown = bv::JsonPreview(j, width);
                // Writing out a string that is not valid UTF-8 throws, which makes dump() the
                // check that no character was split.
                EXPECT_NO_THROW((void)bv::Json(shown).dump()) << shown;
            }
        std::string error;
        // The same text goes in where a number belongs, so the loader has to quote it in its own
        // message.
        EXPECT_FALSE(LoadText(
            R"([{"name": "A", "components": [{"type": "TestProbe", "speed": ")" + text + R"("}]}])", error));
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
    }
}

// Arena is loaded first so that there is something to lose; after four failures of different kinds
// it must still be active with its objects alive.
TEST_F(SceneFiles, MalformedFileAndUnknownSceneKeepTheCurrentScene) {
    std::string error;
    ASSERT_TRUE(bv::SceneManager::LoadSceneNow("Arena", error)) << error;
    EXPECT_FALSE(bv::SceneManager::LoadSceneNow("Broken", error));
    EXPECT_NE(error.find("Broken.json: malformed JSON"), std::string::npos) << error;
    EXPECT_FALSE(bv::SceneManager::LoadSceneNow("BadComponent", error));
    EXPECT_NE(error.find("unknown component type"), std::string::npos) << error;
    EXPECT_FALSE(bv::SceneManager::LoadSceneNow("NoSuchScene", error));
    EXPECT_NE(error.find("unknown scene"), std::string::npos);
    // Plain "Arena" loads, but the same name behind a path does not: scenes are known by name, not
    // by file location.
    EXPECT_FALSE(bv::SceneManager::LoadSceneNow("../scenes/Arena", error));
    EXPECT_EQ(bv::SceneManager::GetActiveSceneName(), "Arena");
    EXPECT_NE(bv::SceneObject::Find("Hero"), nullptr);
}

// A reference to something inside the copied tree must point at the copy's counterpart, while one
// that leaves the tree keeps its object. Root refers to its child and to the child's probe, and
// the child refers to Outside, so both kinds occur.
TEST_F(SceneFiles, CloneRemapsInsideReferencesAndKeepsOutsideOnes) {
    auto* outside = bv::SceneObject::Create("Outside");
    auto* root = bv::SceneObject::Create("Root");
    auto* child = bv::SceneObject::Create("Child");
    child->transform()->SetParent(root->transform());
    auto* p = root->AddComponent<TestProbe>();
    auto* cp = child->AddComponent<TestProbe>();
    p->target = child;
    p->peer = cp;
    cp->target = outside;
    p->attacks = {std::make_shared<Attack>(Attack{"Punch", 3})};

    bv::SceneObject* copy = bv::Instantiate(root, bv::Vector3(4, 0, 0), bv::Quaternion::identity());
    auto* q = copy->GetComponent<TestProbe>();
    // Searched from the copy's own transform, since the original's child has the same name and a
    // scene-wide search could return that one.
    bv::SceneObject* copyChild = copy->transform()->Find("Child")->gameObject();
    EXPECT_EQ(q->target.get(), copyChild);
    EXPECT_EQ(q->peer.get(), copyChild->GetComponent<TestProbe>());
    EXPECT_EQ(copyChild->GetComponent<TestProbe>()->target.get(), outside);
    ASSERT_EQ(q->attacks.size(), 1u);
    // Compares addresses: copying the shared pointer alone would leave both probes editing one
    // record.
    EXPECT_NE(q->attacks[0], p->attacks[0]) << "each clone owns its records";
    EXPECT_EQ(q->attacks[0]->damage, 3);
    EXPECT_EQ(copy->transform()->position(), bv::Vector3(4, 0, 0));
    EXPECT_TRUE(q->awoke);
}

TEST_F(SceneFiles, TemplatePrototypeChangesReachLaterClones) {
    bv::Template t = bv::Resources::LoadTemplate("Enemy");
    ASSERT_TRUE(t);
    EXPECT_FALSE(t.root()->GetComponent<TestProbe>()->awoke) << "prototypes never run";
    bv::SceneObject* a = bv::Instantiate(t);
    // Edits the prototype itself. The clone made before keeps its 10, and the one made after
    // starts with 77.
    t.root()->GetComponent<TestProbe>()->hp = 77;
    bv::SceneObject* b = bv::Instantiate(t);
    EXPECT_EQ(a->GetComponent<TestProbe>()->hp, 10);
    EXPECT_EQ(b->GetComponent<TestProbe>()->hp, 77);
    EXPECT_EQ(bv::Resources::LoadTemplate("Enemy"), t) << "loaded once";
    // Capturing starts just before the two bad names, each of which must log one error, hence the
    // count of 2.
    bv::LogCapture log;
    EXPECT_FALSE(bv::Resources::LoadTemplate("../scenes/Arena"));
    EXPECT_FALSE(bv::Resources::LoadTemplate("Nope"));
    EXPECT_EQ(log.Count("not loaded", bv::LogLevel::Error), 2);
}

// A background load can be held back before its scene takes over: progress rests at 0.9, the old
// scene stays, and the next frame after permission finishes the change.
TEST_F(SceneFiles, AsyncLoadWaitsForActivation) {
    auto op = bv::SceneManager::LoadSceneAsync("Arena");
    // Cleared before the first frame runs, or the scene could go live before the test looks.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone());
    // Nothing of the new scene may be findable while the load is waiting.
    EXPECT_EQ(bv::SceneObject::Find("Hero"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(bv::SceneManager::GetActiveSceneName(), "Arena");
    EXPECT_NE(bv::SceneObject::Find("Hero"), nullptr);
}

TEST_F(SceneFiles, SceneChangeKeepsPersistentObjects) {
    auto* keep = bv::SceneObject::Create("Keeper");
    bv::DontDestroyOnLoad(keep);
    auto* gone = bv::SceneObject::Create("Gone");
    // The raw pointer to Gone dangles once the scene changes; a Ref turns false instead and can
    // still be asked.
    bv::Ref<bv::SceneObject> keepRef(keep), goneRef(gone);
    // Unlike LoadSceneNow, this only accepts the request, so both objects are still alive on the
    // next line.
    ASSERT_TRUE(bv::SceneManager::LoadScene("Arena"));
    EXPECT_TRUE(goneRef) << "applied at the end of the frame";
    Frames(1);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(bv::SceneManager::GetActiveSceneName(), "Arena");
}

TEST_F(SceneFiles, DumpListsFields) {
    auto* obj = bv::SceneObject::Create("A");
    obj->AddComponent<TestProbe>()->label = "hello";
    bv::Json j = bv::DumpObject(obj);
    EXPECT_EQ(j["components"][0]["type"], "TestProbe");
    EXPECT_EQ(j["components"][0]["label"], "hello");
    // The enumeration is dumped by name, the same form the loader reads.
    EXPECT_EQ(j["components"][0]["mood"], "Calm");
}

}  // namespace
}  // namespace bvtest

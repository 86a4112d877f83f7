/*
 * Checks labels that look up their text by key and change it when the settings announce a new
 * language. Small English and German string files supply the texts. One test destroys a label
 * while the language change is still being announced and checks that it is not called. The last
 * test checks the scaling that keeps a translated label within the width of its English text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/LocLabel.h"
#include "engine/base/AutoreleasePool.h"
#include "support/ServicesFixture.h"

using Game::LocLabel;
using Game::SettingsManager;
using testing_support::ServicesFixture;

namespace {

class LocLabelTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        writeFile("localized/localized_en",
                  "\"Play\" = \"Play\";\n\"Cat\" = \"Cat\";\n\"Title\" = \"%s game\";\n");
        writeFile("localized/localized_de", "\"Play\" = \"Spielen\";\n\"Cat\" = \"Katze\";\n");
        scene = runScene();
    }
    engine::Scene* scene = nullptr;
};

// A label that, when told, removes another label from the scene, as the New Game
// button does with its own label.
class RemovingLabel : public LocLabel {
public:
    // Follows the engine's creation pattern: the label is handed to the autorelease pool, so the
    // caller does not own it. It must be added to a parent before the pool drains, or it is
    // destroyed.
    static RemovingLabel* create(const char* key) {
        auto* label = new RemovingLabel();
        label->init();
        label->setKey(key);
        label->autorelease();
        return label;
    }
    void onLanguageChanged(LanguageType language) override {
        ++told;
        // The label's own text is updated before the other label is removed, so the later check on
        // the strings holds for the remover as well.
        LocLabel::onLanguageChanged(language);
        if (victim) victim->removeFromParent();
        // The victim may be gone after its removal, so the pointer is cleared and a second
        // language change cannot use it.
        victim = nullptr;
    }
    // Shared by all labels so that the count outlives the ones destroyed. It is not reset by
    // itself; a test must set it to 0 first.
    static inline int told = 0;
    engine::Node* victim = nullptr;
};

TEST_F(LocLabelTest, ShowsItsKeyAndFollowsTheLanguage) {
    auto* label = LocLabel::createWithSystemFont("Play", "arial.ttf", 30);
    scene->addChild(label);
    EXPECT_EQ(label->getString(), "Play");
    EXPECT_EQ(label->getSystemFontName(), "arial.ttf");
    EXPECT_EQ(label->getSystemFontSize(), 30);
    EXPECT_EQ(label->getDimensions(), engine::Size(0, 0));
    SettingsManager::shared()->setLanguage(LanguageType::GERMAN);
    EXPECT_EQ(label->getString(), "Spielen");
    label->setKey("Cat");
    EXPECT_EQ(label->getString(), "Katze");
    // A key found in no string file shows a fixed text, not the key itself.
    label->setKey("Nothing");
    EXPECT_EQ(label->getString(), "unknown key");
    SettingsManager::shared()->setLanguage(LanguageType::ENGLISH);
    label->setKey("Cat");
    EXPECT_EQ(label->getString(), "Cat");
}

TEST_F(LocLabelTest, ALabelDestroyedByAnotherObserverDuringTheChangeIsNotCalled) {
    using Observer = Game::SettingsManagerObserver;
    std::vector<RemovingLabel*> labels;
    for (const char* key : {"Play", "Cat", "Play", "Cat"}) {
        labels.push_back(RemovingLabel::create(key));
        scene->addChild(labels.back());
    }
    engine::AutoreleasePool::current().drain();  // only the scene holds them now
    // The observers are told in address order: the first told destroys the last.
    std::sort(labels.begin(), labels.end(), [](RemovingLabel* a, RemovingLabel* b) {
        // Compares the addresses of the observer part, since that is the pointer the settings
        // hold. With several base classes it can differ from the address of the label.
        return static_cast<Observer*>(a) < static_cast<Observer*>(b);
    });
    labels.front()->victim = labels.back();
    RemovingLabel::told = 0;
    SettingsManager::shared()->setLanguage(LanguageType::GERMAN);
    // Four labels are registered, and the last is destroyed before its turn: 4 - 1 = 3.
    EXPECT_EQ(RemovingLabel::told, 3);
    // This pointer now refers to a destroyed label and must leave the list before the loop reads
    // from each one.
    labels.pop_back();
    for (RemovingLabel* label : labels)
        EXPECT_EQ(label->getString(), label->getKey() == "Play" ? "Spielen" : "Katze");
    scene->removeAllChildren();
    SettingsManager::shared()->setLanguage(LanguageType::ENGLISH);  // nobody left to tell
    EXPECT_EQ(RemovingLabel::told, 3);
}

TEST_F(LocLabelTest, LabelsShrinkToTheirEnglishWidth) {
    auto strings = zq::localized::shared();
    engine::Size english = strings->getEnLabelSize("Cat", "arial.ttf", 30);
    EXPECT_GT(english.width, 0);
    auto* wide = engine::Label::createWithSystemFont("Katzenjammer", "arial.ttf", 30);
    float wideWidth = wide->getContentSize().width;
    // Makes sure the label really is too wide; otherwise there would be nothing to shrink.
    ASSERT_GT(wideWidth, english.width);
    strings->scaleLabelToFitEng(wide, "Cat", "arial.ttf");
    // The factor is the English width divided by the label's own width. With widths of 40 and 160,
    // for instance, it would be 0.25, applied to both axes so that the letters keep their shape.
    EXPECT_NEAR(wide->getScaleX(), english.width / wideWidth, 1e-4);
    EXPECT_EQ(wide->getScaleX(), wide->getScaleY());

    auto* narrow = engine::Label::createWithSystemFont("C", "arial.ttf", 30);
    // This overload takes no font name. Scaling only ever shrinks here: "C" is not stretched to
    // the width of "Cat".
    strings->scaleLabelToFitEng(narrow, std::string("Cat"));
    EXPECT_EQ(narrow->getScaleX(), 1.0f)
        << "a label narrower than the English text keeps its scale";
    auto* formatted = engine::Label::createWithSystemFont("Katzenjammer game", "arial.ttf", 30);
    // The English pattern "%s game" is filled with "Cat" before it is measured. Both texts gain
    // the same ending, which brings their widths closer in proportion, so this label shrinks less
    // than the wide one did.
    strings->scaleLabelToFitEngF(formatted, "Title", "arial.ttf", "Cat");
    EXPECT_LT(formatted->getScaleX(), 1.0f);
    EXPECT_GT(formatted->getScaleX(), wide->getScaleX()) << "measured against \"Cat game\"";
}

}  // namespace

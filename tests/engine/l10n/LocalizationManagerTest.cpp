/*
 * Drives the localisation manager from loading its two CSV texts, the language list and the term
 * table, to translating, switching language and restoring the kept choice. The fixture makes its
 * own logger, prefs and manager the current ones, so the static Localization calls reach the same
 * manager as the direct ones. Most tests load the default tables first and then read results, log
 * messages and the stored key together. Bad input is expected to leave a usable manager with a
 * stated fallback.
 */
#include "engine/l10n/LocalizationManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetStore.h"
#include "engine/l10n/Localization.h"
#include "engine/log/Debug.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"

namespace engine::l10n {
namespace {

// Both "true" and "1" enable a language. Japanese is disabled here but has a column in the terms,
// so a known language can be told from a selectable one.
constexpr const char* kLanguages =
    "Name,Code,Enabled\n"
    "English,en,true\n"
    "Japanese,ja,false\n"
    "Chinese (Simplified),zh-CN,1\n";
// The text opens with a UTF-8 byte order mark, which must not become part of the "Term" header.
// The language columns stand in another order than in the list, so they have to be matched by
// name.
constexpr const char* kTerms =
    "\xEF\xBB\xBFTerm,English,Chinese (Simplified),Japanese\n"
    "LanguagePanel/English,English,\xE8\x8B\xB1\xE8\xAF\xAD,\n"
    "Tips/Hello,\"Hello, {[name]}\",\xE4\xBD\xA0\xE5\xA5\xBD,Konnichiwa\n"
    "Tips/OnlyEnglish,Only,,\n";

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    logger.AddSink(logs);
    Logger::SetCurrent(&logger);
    Prefs::SetCurrent(&prefs);
    LocalizationManager::SetCurrent(&l10n);
  }
  // The current pointers refer to members of this fixture, so they are cleared here, before those
  // members are destroyed.
  void TearDown() override {
    LocalizationManager::SetCurrent(nullptr);
    Prefs::SetCurrent(nullptr);
    Logger::SetCurrent(nullptr);
  }
  void LoadDefault() {
    AssetStore store;
    store.AddText("L10nLanguages", kLanguages);
    store.AddText("L10nTerms", kTerms);
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(l10n.Load(store));
  }

  Logger logger;
  std::shared_ptr<CaptureSink> logs = std::make_shared<CaptureSink>();
  MemoryPrefs prefs;
  LocalizationManager l10n;
};

TEST_F(LocalizationTest, EnabledLanguagesInFileOrderAndTranslationsOfTheFirst) {
  LoadDefault();
  EXPECT_EQ(l10n.Languages(), (std::vector<std::string>{"English", "Chinese (Simplified)"}));
  ASSERT_EQ(l10n.AllLanguages().size(), 3u);
  EXPECT_EQ(l10n.AllLanguages()[1].code, "ja");
  EXPECT_FALSE(l10n.AllLanguages()[1].enabled);
  EXPECT_EQ(l10n.CurrentLanguage(), "English");
  EXPECT_EQ(l10n.Terms(), (std::vector<std::string>{"LanguagePanel/English", "Tips/Hello", "Tips/OnlyEnglish"}));
  EXPECT_EQ(l10n.Translate("Tips/Hello"), "Hello, {[name]}");
  EXPECT_EQ(Localization::Translate("LanguagePanel/English"), "English");
  // Texts of other languages, a disabled one included, stay readable.
  EXPECT_EQ(l10n.TryGetTranslation("Tips/Hello", "Japanese"), "Konnichiwa");
  // An unknown language gives no value, which differs from Translate, where the term itself is
  // shown.
  EXPECT_EQ(l10n.TryGetTranslation("Tips/Hello", "Klingon"), std::nullopt);
  EXPECT_EQ(logs->Count(LogLevel::Error) + logs->Count(LogLevel::Warning), 0);
}

// The fallback is the term, not another language: "Tips/OnlyEnglish" has the English text "Only",
// but under Chinese the term is shown.
TEST_F(LocalizationTest, MissingTermOrMissingTextShowsTheTerm) {
  LoadDefault();
  ASSERT_TRUE(l10n.SetCurrentLanguage("Chinese (Simplified)"));
  const struct {
    std::string_view term;
    std::string_view shown;
  } cases[] = {{"Tips/Hello", "\xE4\xBD\xA0\xE5\xA5\xBD"},
               {"Tips/OnlyEnglish", "Tips/OnlyEnglish"},  // empty cell
               {"Tips/Unknown", "Tips/Unknown"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(l10n.Translate(c.term), c.shown) << c.term;
  EXPECT_FALSE(l10n.HasTerm("Tips/Unknown"));
}

TEST_F(LocalizationTest, ChangingTheLanguageKeepsItAndNotifiesOncePerChange) {
  LoadDefault();
  int changes = 0;
  std::string seen;
  l10n.LanguageChanged().Add(Delegate<void()>::FromCallable([&] {
    ++changes;
    // Read inside the callback to show that the new language is already current when listeners
    // run.
    seen = Localization::CurrentLanguage();
  }));
  EXPECT_TRUE(Localization::SetCurrentLanguage("Chinese (Simplified)"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(seen, "Chinese (Simplified)");
  EXPECT_EQ(prefs.GetString("engine.l10n.language"), "Chinese (Simplified)");

  EXPECT_TRUE(l10n.SetCurrentLanguage("Chinese (Simplified)"));  // unchanged: no notification
  EXPECT_EQ(changes, 1);

  // A disabled language, an unknown one and an empty name are refused alike: an error is logged,
  // and the language, the stored key and the listeners are left alone.
  for (const char* refused : {"Japanese", "Klingon", ""}) {
    EXPECT_FALSE(l10n.SetCurrentLanguage(refused)) << refused;
    EXPECT_TRUE(logs->Contains(LogLevel::Error,
                               "Localisation: '" + std::string(refused) + "' is not an enabled language"));
  }
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(l10n.CurrentLanguage(), "Chinese (Simplified)");
  EXPECT_EQ(prefs.GetString("engine.l10n.language"), "Chinese (Simplified)");
}

TEST_F(LocalizationTest, ListenerRemovedDuringTheNotificationStillRunsThisTimeOnly) {
  LoadDefault();
  int a = 0, b = 0;
  const auto second = Delegate<void()>::FromCallable([&] { ++b; });
  // The first change runs both listeners, although this one removes the second midway: a = 1, b =
  // 1. The next change finds only this one: a = 2, b = 1. Its repeated Remove then has nothing to
  // take out.
  l10n.LanguageChanged().Add(Delegate<void()>::FromCallable([&] {
    ++a;
    l10n.LanguageChanged().Remove(second);
  }));
  l10n.LanguageChanged().Add(second);
  l10n.SetCurrentLanguage("Chinese (Simplified)");
  l10n.SetCurrentLanguage("English");
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(l10n.LanguageChanged().Remove(second));
}

TEST_F(LocalizationTest, KeptLanguageIsRestoredOnlyWhenEnabled) {
  const struct {
    const char* kept;
    const char* current;
    bool warns;
  } cases[] = {{"Chinese (Simplified)", "Chinese (Simplified)", false},
               {"Japanese", "English", true},
               {"Klingon", "English", true},
               {nullptr, "English", false}};
  // The same manager is loaded again for each case. The first leaves Chinese current and the
  // second expects English, so a load must choose afresh from the prefs and not carry over the
  // former language.
  for (const auto& c : cases) {
    prefs.DeleteAll();
    logs->Clear();
    if (c.kept) prefs.SetString("engine.l10n.language", c.kept);
    LoadDefault();
    EXPECT_EQ(l10n.CurrentLanguage(), c.current) << (c.kept ? c.kept : "none");
    // A kept name that cannot be used gives one warning, while having no kept name is normal and
    // silent.
    EXPECT_EQ(logs->Count(LogLevel::Warning), c.warns ? 1 : 0);
    // Restoring never rewrites the key.
    EXPECT_EQ(prefs.HasKey("engine.l10n.language"), c.kept != nullptr);
  }
}

TEST_F(LocalizationTest, MissingOrMalformedAssetsAreLoggedWithTheirFallback) {
  // No language list: the term table's columns are the languages.
  EXPECT_FALSE(l10n.LoadFromText(std::nullopt, std::string(kTerms)));
  EXPECT_TRUE(logs->Contains(LogLevel::Error,
                             "Localisation asset 'L10nLanguages' is missing: the term table's languages are used"));
  // With no list nothing can be disabled, so Japanese becomes selectable too, and the order is
  // that of the term table's columns.
  EXPECT_EQ(l10n.Languages(), (std::vector<std::string>{"English", "Chinese (Simplified)", "Japanese"}));
  EXPECT_EQ(l10n.Translate("Tips/Hello"), "Hello, {[name]}");

  // No term table: every text is its term.
  logs->Clear();
  EXPECT_FALSE(l10n.LoadFromText(std::string(kLanguages), std::nullopt));
  EXPECT_TRUE(logs->Contains(LogLevel::Error, "Localisation asset 'L10nTerms' is missing: every text shows its term"));
  EXPECT_EQ(l10n.Languages().size(), 2u);
  EXPECT_TRUE(l10n.Terms().empty());
  EXPECT_EQ(l10n.Translate("Tips/Hello"), "Tips/Hello");

  const struct {
    const char* name;
    std::string languages;
    std::string terms;
    std::string error;
  } malformed[] = {
      {"UnclosedQuote", kLanguages, "Term,English\nA,\"open\n",
       "Localisation asset 'L10nTerms' is malformed: line 2: quoted cell is not closed"},
      {"NoTermHeader", kLanguages, "Key,English\nA,a\n",
       "Localisation asset 'L10nTerms' must start with a header row 'Term,<Language>,...'"},
      {"NoNameColumn", "Code,Enabled\nen,true\n", kTerms, "Localisation asset 'L10nLanguages' has no Name column"},
  };
  for (const auto& m : malformed) {
    logs->Clear();
    EXPECT_FALSE(l10n.LoadFromText(m.languages, m.terms)) << m.name;
    EXPECT_TRUE(logs->Contains(LogLevel::Error, m.error)) << m.name;
    // The expected text depends on whether the term was loaded. The first two cases have no
    // "Tips/Hello" in their tables, so the term is shown. When it is present, its English text
    // must come out even though the language list was unusable.
    EXPECT_EQ(l10n.Translate("Tips/Hello"), l10n.HasTerm("Tips/Hello") ? "Hello, {[name]}" : "Tips/Hello") << m.name;
  }
}

TEST_F(LocalizationTest, BadRowsAreSkippedAndTheFirstOfTwinsKept) {
  const std::string languages =
      "Enabled,Name\n"  // columns found by their header
      "maybe,German\n"
      "true,\n"
      "true,English\n"
      "false,English\n";
  // The third column has no language name, and the fourth repeats English. Neither "x" nor
  // "shadow" may replace "first".
  const std::string terms =
      "Term,English,,English\n"
      "A,first,x,shadow\n"
      "A,second\n"
      ",orphan\n";
  // Bad rows do not fail the load: it returns true and reports them in the log.
  EXPECT_TRUE(l10n.LoadFromText(languages, terms));
  // German is skipped for its unreadable flag. The later "false,English" row does not disable
  // English, because the first row wins.
  EXPECT_EQ(l10n.Languages(), std::vector<std::string>{"English"});
  EXPECT_EQ(l10n.Translate("A"), "first");
  EXPECT_EQ(l10n.Terms(), std::vector<std::string>{"A"});
  // Rows count from 1 with the header included, so the first data row is row 2.
  EXPECT_TRUE(logs->Contains(LogLevel::Error,
                             "Localisation asset 'L10nLanguages' row 2: Enabled 'maybe' is not true or false, row skipped"));
  EXPECT_TRUE(logs->Contains(LogLevel::Error, "Localisation asset 'L10nLanguages' row 3: empty language name, row skipped"));
  EXPECT_TRUE(logs->Contains(LogLevel::Error,
                             "Localisation asset 'L10nLanguages' row 5: language 'English' listed twice, the first is kept"));
  EXPECT_TRUE(logs->Contains(LogLevel::Error,
                             "Localisation asset 'L10nTerms': language column 'English' appears twice, the first is kept"));
  EXPECT_TRUE(logs->Contains(LogLevel::Warning, "Localisation asset 'L10nTerms': term 'A' defined twice, the first is kept"));
  EXPECT_TRUE(logs->Contains(LogLevel::Warning, "Localisation asset 'L10nTerms' row 4: empty term, row skipped"));
}

}  // namespace
}  // namespace engine::l10n

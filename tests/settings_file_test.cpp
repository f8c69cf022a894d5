// The settings file format, its odd files included, and where it lives.
#include "settings_file.hpp"

#include <gtest/gtest.h>

#include "settings_location.hpp"
#include "temporary_folder.hpp"

namespace velldoc::shell {
namespace {

// One input text with the settings it must decode to. The fields stand in the order of the stored
// digits: language, mode, policy, then the folder.
struct DecodeCase {
  std::optional<std::string> text;  // the file's text by the line rule; nothing when there is no file
  InterfaceLanguage language;
  FormattingMode mode;
  BatchSavePolicy policy;
  std::string folder;
};

TEST(DecodeSettings, FileTextsAndTheirChoices) {
  using L = InterfaceLanguage;
  using M = FormattingMode;
  using P = BatchSavePolicy;
  // The three digits after the first star are language, mode and policy: 023 is Russian, cleaning,
  // save to folder. A missing or out-of-range digit falls back to 1, 2 or 3 by its place, so "*9"
  // reads as 123 and "01" as 013. Having no file at all is a different case and gives 110. The
  // folder runs from the second star to the closing CR LF, so a further star, an inner line break
  // or a lone LF stays in it.
  const DecodeCase cases[] = {
      {std::nullopt, L::English, M::ApproximateCorrespondence, P::ReplaceOldFile, ""},
      {"Program Velldoc v1.0 *023*C:\\Web\r\n", L::Russian, M::DocumentCleaning, P::SaveToFolder, "C:\\Web"},
      {"*\r\n", L::English, M::DocumentCleaning, P::SaveToFolder, ""},
      {"01\r\n", L::Russian, M::ApproximateCorrespondence, P::SaveToFolder, ""},
      {"*9\r\n", L::English, M::DocumentCleaning, P::SaveToFolder, ""},
      {"", L::English, M::DocumentCleaning, P::SaveToFolder, ""},
      {"Any header*112*\r\n", L::English, M::ApproximateCorrespondence, P::PrefixNames, ""},
      {"*101*a\r\nb\r\n", L::English, M::MaximumCorrespondence, P::SaveEachSeparately, "a\r\nb"},
      {"*100*/srv\n\r\n", L::English, M::MaximumCorrespondence, P::ReplaceOldFile, "/srv\n"},
      {"*100*x*y\r\n", L::English, M::MaximumCorrespondence, P::ReplaceOldFile, "x*y"},
  };
  for (const DecodeCase& c : cases) {
    const Settings settings = DecodeSettings(c.text);
    // Names the row in a failure message and keeps a missing file apart from an empty one, whose
    // label is blank.
    const std::string label = c.text.value_or("(no file)");
    EXPECT_EQ(settings.language, c.language) << label;
    EXPECT_EQ(settings.mode, c.mode) << label;
    EXPECT_EQ(settings.policy, c.policy) << label;
    EXPECT_EQ(settings.saveFolder, c.folder) << label;
  }
}

TEST(EncodeSettings, HeaderDigitsStarFolder) {
  Settings settings;
  EXPECT_EQ(EncodeSettings(settings), "Program Velldoc v1.0 *110*");
  settings = {InterfaceLanguage::Russian, FormattingMode::DocumentCleaning, BatchSavePolicy::SaveToFolder, "C:\\Web"};
  EXPECT_EQ(EncodeSettings(settings), "Program Velldoc v1.0 *023*C:\\Web");
  // EncodeSettings adds no line end, so the test appends the CR LF that DecodeSettings takes off
  // again.
  EXPECT_EQ(DecodeSettings(EncodeSettings(settings) + "\r\n").saveFolder, "C:\\Web");
}

TEST(StoredFolder, Windows1251WhereItCanSpellTheName) {
  // In windows-1251 each Cyrillic letter is one byte, here D1 E0 E9 F2. The Japanese name below
  // has no spelling in that code page, so it is stored as the UTF-8 it came in, and reading has to
  // cope with both forms.
  EXPECT_EQ(StoredFromFolder("/srv/Сайт"), "/srv/\xD1\xE0\xE9\xF2");
  EXPECT_EQ(FolderFromStored("/srv/\xD1\xE0\xE9\xF2"), "/srv/Сайт");
  EXPECT_EQ(StoredFromFolder("/srv/日本"), "/srv/日本");
  EXPECT_EQ(FolderFromStored("/srv/日本"), "/srv/日本");
  EXPECT_EQ(FolderFromStored("C:\\Web"), "C:\\Web");
}

TEST(SettingsPathFor, BesideTheProgramUnlessThatCannotBeWritten) {
  TemporaryFolder folder;
  EXPECT_EQ(SettingsPathFor(folder.path(), "/config"), folder.path() / "velldoc.ini");
  // The fallback adds a velldoc folder below the configuration folder, whereas beside the program
  // the file lies directly in the folder given.
  EXPECT_EQ(SettingsPathFor("/no/such/folder", "/config"), std::filesystem::path("/config/velldoc/velldoc.ini"));
}

}  // namespace
}  // namespace velldoc::shell

// Which code page a single-byte export is read in: typographic punctuation
// is punctuation in every code page, letters of another code page that the
// Western one reads as punctuation still show a misread, and code pages that
// give the very same text are one reading, not a question to the user.
#include "model/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/input_error.h"

namespace tessivane::testing {

namespace {

const std::string kFromWestern = "converted from Windows-1252 to UTF-8";
const std::string kFromLatin1 = "converted from Latin-1 (ISO-8859-1) to UTF-8";
const std::string kFromCentral = "converted from Windows-1250 to UTF-8";
const std::string kFromCyrillic = "converted from Windows-1251 to UTF-8";

// What became of an export: its text and note when it was read, the likely
// code pages when the user is asked, the message when it was refused.
struct Reading {
  std::string text;
  std::string note;
  std::vector<std::string> likely;
  std::string refusal;
};

Reading read_as(std::string text, std::string note) {
  return {std::move(text), std::move(note), {}, ""};
}

Reading asked(std::vector<std::string> likely) { return {"", "", std::move(likely), ""}; }

Reading reading_of(std::string_view bytes) {
  try {
    Utf8Text utf8 = text_as_utf8(bytes, "chosen.csv");
    return read_as(std::move(utf8.text), std::move(utf8.note));
  } catch (const UnclearEncoding& unclear) {
    return asked(unclear.likely());
  } catch (const InputError& error) {
    return {"", "", {}, error.what()};
  }
}

struct Case {
  const char* name;
  std::string bytes;
  Reading expected;
};

void expect_readings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Reading reading = reading_of(c.bytes);
    EXPECT_EQ(reading.refusal, c.expected.refusal);
    EXPECT_EQ(reading.likely, c.expected.likely);
    EXPECT_EQ(reading.text, c.expected.text);
    EXPECT_EQ(reading.note, c.expected.note);
  }
}

}  // namespace

// Excel writes curly quotes, dashes, the euro sign and the ellipsis in
// Windows-1252; they stand between words and at their edges, not inside them.
TEST(TextEncodingTest, TypographicPunctuationInWindows1252ReadsAsTheTextItIs) {
  expect_readings({
      {"a curly apostrophe in a name, all else ASCII",
       "Name,Course\r\nAoife O\x92"
       "Brien,60144 English\r\n",
       read_as("Name,Course\r\nAoife O’Brien,60144 English\r\n", kFromWestern)},
      {"a curly apostrophe beside accented letters",
       "Se\xE1n O\x92"
       "Brien,Fran\xE7"
       "ais\r\n",
       read_as("Seán O’Brien,Français\r\n", kFromWestern)},
      {"curly quotes around a word and a dash between words",
       "60411,\x93"
       "Art\x94 \x96 Studio,y,y,y,20\r\n",
       read_as("60411,“Art” – Studio,y,y,y,20\r\n", kFromWestern)},
      {"a price in euros",
       "60144,Trip fee \x80"
       "5,y,,,30\r\n",
       read_as("60144,Trip fee €5,y,,,30\r\n", kFromWestern)},
      {"an ellipsis, a bullet, a trademark sign and a no-break space",
       "Tbc\x85,\x95"
       "Drama,Excel\x99 skills,Jean\xA0"
       "Dupont\r\n",
       read_as("Tbc…,•Drama,Excel™ skills,Jean\u00A0Dupont\r\n", kFromWestern)},
      {"Spanish opening marks before a word",
       "\xBF"
       "Qu\xE9 tal? Spanish,\xA1"
       "Hola! Club\r\n",
       read_as("¿Qué tal? Spanish,¡Hola! Club\r\n", kFromLatin1)},
  });
}

// The Western code page reads Polish ż and Ukrainian ї as ¿ and Łukasz as
// £ukasz: inside a word these still speak against it, while the quotation
// marks of Polish and Russian are punctuation in their own code pages too.
TEST(TextEncodingTest, CentralEuropeanAndCyrillicTextIsNotReadAsWestern) {
  expect_readings({
      {"Polish ż inside a word",
       "Bo\xBF"
       "ena Kowalska\r\n",
       read_as("Bożena Kowalska\r\n", kFromCentral)},
      {"Polish in its own quotation marks", "\x84\xA3ukasz\x94 \xAF\xF3\xB3\xE6\r\n",
       read_as("„Łukasz” Żółć\r\n", kFromCentral)},
      {"Czech with a dash, which reads as words in Windows-1252 too",
       "Ji\xF8\xED Dvo\xF8\xE1k \x96 Hudba\r\n", read_as("Jiří Dvořák – Hudba\r\n", kFromCentral)},
      {"Ukrainian ї inside a word", "\xCA\xE8\xBF\xE2\r\n", read_as("Київ\r\n", kFromCyrillic)},
      {"Russian in guillemets with a dash",
       "\xAB\xC8\xF1\xEA\xF3\xF1\xF1\xF2\xE2\xEE\xBB \x96 \xCF\xE5\xF2\xF0\xEE\xE2\r\n",
       read_as("«Искусство» – Петров\r\n", kFromCyrillic)},
  });
}

// The user is asked only where the likely code pages would read the names
// differently, and is offered one of each set that read them alike.
TEST(TextEncodingTest, CodePagesGivingTheSameTextAreNotAskedAbout) {
  expect_readings({
      {"a dash between words, all else ASCII", "60144,Drama \x96 Year 9,y,,,30\r\n",
       read_as("60144,Drama – Year 9,y,,,30\r\n", kFromWestern)},
      {"Western names, most of them Central European too",
       "Jos\xE9 M\xFCller,Fran\xE7ois \xC5ngstr\xF6m\r\n",
       read_as("José Müller,François Ångström\r\n", kFromLatin1)},
      {"an Irish Ó, which is a Cyrillic word too", "Aoife \xD3 Briain,English\r\n",
       asked({"windows-1252", "windows-1251"})},
      {"a Danish name, which reads as Czech differently",
       "S\xF8ren \xC5"
       "berg,English\r\n",
       asked({"windows-1252", "windows-1250"})},
  });
}

}  // namespace tessivane::testing

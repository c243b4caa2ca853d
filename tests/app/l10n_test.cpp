/*
 * Checks the text table from parsing to the shipped data. Small documents built in memory cover
 * row order, lookup, the messages for malformed rows and the choice of a column by locale. The
 * shipped table is then loaded through the real loader and searched for missing rows, texts left
 * untranslated and buttons that read alike. Most checks carry the row id or case name, so a
 * failure points at the entry to mend.
 */
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cfg/language_text.h"
#include "app/cfg/load_json.h"
#include "app/cfg/tables.h"
#include "app/text_ids.h"

namespace {

using nlohmann::json;

// Each text is its column name followed by the id, such as "fr10000", so a value taken from a
// wrong column or row shows at once.
json Row(int id) {
    json row = {{"id", id}};
    for (const char* m : {"en", "zh_CN", "zh_TW", "de", "fr", "it", "es", "pt", "ja", "ko"})
        row[m] = std::string(m) + std::to_string(id);
    return row;
}

TEST(TbLanguage, BuildsRowsInDocumentOrderAndLooksThemUp) {
    // The larger id comes first, so document order and sorted order differ and the check on
    // DataList()[0] can tell them apart.
    const cfg::l10n::TbLanguage table(json::array({Row(10002), Row(10000)}));
    ASSERT_EQ(table.DataList().size(), 2u);
    EXPECT_EQ(table.DataList()[0].Id, 10002);
    EXPECT_EQ(table.Get(10000).Fr, "fr10000");
    EXPECT_EQ(table[10002].Ko, "ko10002");
    // An absent id gives null here, while Get throws; callers choose by whether a missing text is
    // expected.
    EXPECT_EQ(table.GetOrDefault(10001), nullptr);
    EXPECT_THROW(table.Get(10001), std::out_of_range);
    EXPECT_EQ(table.DataMap().size(), 2u);
}

TEST(TbLanguage, MalformedDocumentsFailNamingRowAndMember) {
    struct Case {
        const char* what;
        json document;
        const char* message;
    };
    // Each broken row starts as a good one and gets a single fault, so the message can only come
    // from that fault.
    json wrongKo = Row(2);
    wrongKo["ko"] = 5;
    json noId = Row(1);
    noId.erase("id");
    json textId = Row(1);
    textId["id"] = "1";
    json fractionId = Row(1);
    fractionId["id"] = 1.5;
    json hugeId = Row(1);
    // 2^40 is 1,099,511,627,776: a valid JSON integer, but too large for a 32-bit id.
    hugeId["id"] = 1LL << 40;
    json noDe = Row(1);
    noDe.erase("de");
    // Rows count from 0, so a bad row after one good row is "row 1". A duplicate is reported where
    // the id comes back: ids 3, 4, 3 name row 2.
    const Case cases[] = {
        {"object document", json::object(), "must be a JSON array"},
        {"row not an object", json::array({Row(1), 7}), "row 1: not a JSON object"},
        {"ko is a number", json::array({Row(1), wrongKo}), "row 1: member \"ko\" must be a string"},
        {"id missing", json::array({noId}), "row 0: member \"id\" is missing"},
        {"id text", json::array({textId}), "row 0: member \"id\" must be an integer"},
        {"id fraction", json::array({fractionId}), "row 0: member \"id\" must be an integer"},
        {"id too large", json::array({hugeId}), "row 0: member \"id\" is out of range"},
        {"de missing", json::array({noDe}), "row 0: member \"de\" is missing"},
        {"duplicate id", json::array({Row(3), Row(4), Row(3)}), "row 2: id 3 appears twice"},
    };
    for (const Case& c : cases) {
        try {
            cfg::l10n::TbLanguage table(c.document);
            // Records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const cfg::SerializationException& e) {
            // Looks for the message as a part of the whole text, which leaves the exception free
            // to say more around it.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

TEST(Tables, AsksTheLoaderForTheLanguageTable) {
    std::string asked;
    const cfg::Tables tables([&](const std::string& file) {
        asked = file;
        return json::array({Row(10000)});
    });
    // The loader gets a bare table name; adding the folder and file ending is its own job.
    EXPECT_EQ(asked, "l10n_tblanguage");
    EXPECT_EQ(tables.TbLanguage().Get(10000).En, "en10000");
}

TEST(SystemLanguage, LocaleSelectsColumn) {
    // Every column holds its own name, so the selected text tells which column was read.
    const cfg::Language row = [] {
        cfg::Language r;
        r.En = "en", r.ZhCN = "zh_CN", r.ZhTW = "zh_TW", r.De = "de", r.Fr = "fr", r.It = "it";
        r.Es = "es", r.Pt = "pt", r.Ja = "ja", r.Ko = "ko";
        return r;
    }();
    // The cases cover "_" and "-" as separators, an encoding suffix, and capitals in the language
    // part. Chinese goes by script or region: TW, HK and Hant read zh_TW, while CN, SG, Hans and
    // plain zh read zh_CN. Unknown, empty and "C" locales fall back to English, and ko_KR reads
    // English too, although the row has a Korean text.
    struct Case {
        const char* locale;
        const char* column;
    } cases[] = {
        {"ko_KR.UTF-8", "en"},
        {"zh", "zh_CN"},
        {"zh_CN.UTF-8", "zh_CN"},
        {"zh_SG", "zh_CN"},
        {"zh_TW.UTF-8", "zh_TW"},
        {"zh_HK", "zh_TW"},
        {"zh-Hant", "zh_TW"},
        {"zh_Hans_CN", "zh_CN"},
        {"de_AT.UTF-8", "de"},
        {"fr_CA", "fr"},
        {"it", "it"},
        {"es_MX.UTF-8", "es"},
        {"pt_BR", "pt"},
        {"ja_JP.eucJP", "ja"},
        {"C", "en"},
        {"", "en"},
        {"nl_NL", "en"},
        {"DE_de", "de"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cfg::SelectText(row, platform::parse_language(c.locale)), c.column) << c.locale;
}

// The shipped table: every text the screens use, in every language.
TEST(ShippedTable, HoldsEveryScreenTextTranslated) {
    const cfg::Tables tables(cfg::LoadJson);
    const auto& table = tables.TbLanguage();
    const std::set<int> screenIds = {
        10000, 10001, 10002, 10003, 10004, 10006, 10007, 10008, 10009, 10010, 10011, 10012, 10014,
        10015, 10016, 10017, 10018, 10019, 10020, 10021, 10023, 10024, 10025, 10026, 10027, 10036,
        10037, 10038, 10039, 10040, 10041, 10042, 10043, 10044, 10045, 10046, 10047, 10048, 10049,
        10050, 10051, 10052, 10053, 10058, 10059, 10060, 10061, 10062, 10063, 10065, 10066, 10067,
        10068, 10069, 10070, 10072, 10073, 10077, 10078, 10082, 10088};
    // Goes on after a missing id, so one run lists them all.
    for (int id : screenIds) EXPECT_NE(table.GetOrDefault(id), nullptr) << id;
    // In UTF-8 every byte of a character outside ASCII is 0x80 or above, so one such byte is
    // enough. The loop variable must be unsigned: where char is signed these bytes are negative
    // and would never pass the comparison.
    auto hasNonAscii = [](const std::string& s) {
        for (unsigned char c : s)
            if (c >= 0x80) return true;
        return false;
    };
    // Walks every row of the table, not just the ids listed above, so a new row must arrive with
    // all its translations.
    for (const cfg::Language& row : table.DataList()) {
        ASSERT_FALSE(row.En.empty()) << row.Id;
        // These languages may be written in plain ASCII, so the test can only ask that the text
        // differs from the English. A word spelled the same in both fails here and needs another
        // wording.
        for (const std::string* latin : {&row.De, &row.Fr, &row.It, &row.Es, &row.Pt})
            EXPECT_NE(*latin, row.En) << row.Id << " left in English";
        for (const std::string* cjk : {&row.ZhCN, &row.ZhTW, &row.Ja, &row.Ko})
            EXPECT_TRUE(hasNonAscii(*cjk)) << row.Id << " left untranslated: " << *cjk;
    }
}

// Buttons shown side by side must read differently in every language.
TEST(ShippedTable, ButtonsOfOneScreenReadDifferently) {
    using app::TextId;
    const cfg::Tables tables(cfg::LoadJson);
    const auto& table = tables.TbLanguage();
    const std::vector<std::vector<TextId>> screens = {
        // the error screen
        {TextId::kUndo, TextId::kRedo, TextId::kSolveAgain, TextId::kTryAgain, TextId::kRescanFace,
         TextId::kUseCamera, TextId::kStartOver},
    };
    // Compares each pair once, as b starts after a: 7 buttons give 21 pairs, and 10 columns make
    // that 210 comparisons.
    for (const auto& ids : screens)
        for (size_t a = 0; a < ids.size(); ++a)
            for (size_t b = a + 1; b < ids.size(); ++b) {
                // Get throws for an id the table lacks, which ends the test as a failure instead
                // of skipping the pair.
                const cfg::Language& x = table.Get(app::RowOf(ids[a]));
                const cfg::Language& y = table.Get(app::RowOf(ids[b]));
                const std::pair<const std::string*, const std::string*> columns[] = {
                    {&x.En, &y.En}, {&x.ZhCN, &y.ZhCN}, {&x.ZhTW, &y.ZhTW}, {&x.De, &y.De},
                    {&x.Fr, &y.Fr}, {&x.It, &y.It},     {&x.Es, &y.Es},     {&x.Pt, &y.Pt},
                    {&x.Ja, &y.Ja}, {&x.Ko, &y.Ko}};
                for (const auto& [one, other] : columns)
                    EXPECT_NE(*one, *other)
                        << app::RowOf(ids[a]) << " and " << app::RowOf(ids[b]) << " read " << *one;
            }
}

TEST(LoadJson, MissingTableIsAClearError) {
    // Caught by hand rather than with EXPECT_THROW because the message is checked too: it must
    // name the path that was looked for.
    try {
        cfg::LoadJson("no_such_table");
        FAIL() << "loaded a missing table";
    } catch (const cfg::TableFileError& e) {
        EXPECT_NE(std::string(e.what()).find("GenData/no_such_table"), std::string::npos);
    }
    // A name that climbs out of the table folder must end in the same error type as a missing
    // table.
    EXPECT_THROW(cfg::LoadJson("../../etc/passwd"), cfg::TableFileError);
}

}  // namespace

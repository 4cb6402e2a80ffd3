/*
 * Holds the fixed word tables that DraftRelease draws release names from, and the small lookups
 * that expose them. A category number leads through WordsFor to a list of titles, and the language
 * of the title drawn leads through LanguageFor to its track tags, while qualities, brand spellings
 * and remarks are picked on their own. The tables are constexpr with static storage, so the spans,
 * pointers and references handed out stay valid throughout. A pick is a number modulo the table's
 * length, so adding, removing or moving an entry changes what existing seeds yield.
 */
#include "ReleaseTables.h"

namespace pianta::demo {
namespace {

// WithRemark cuts a title at its first dot, so 英雄.Hero may become 英雄.原盘中字.Hero; 芳华 has no dot and
// takes a remark at its end. Years are compared as strings with "2022", which works because they
// have four digits. Entries from 2022 on can also be drawn as early copies.
constexpr TitleEntry kChineseFilms[] = {
    {"流浪地球.The.Wandering.Earth", "2019", "Mandarin"},
    {"流浪地球2.The.Wandering.Earth.II", "2023", "Mandarin"},
    {"地球最后的夜晚.Long.Days.Journey.Into.Night", "2018", "Mandarin"},
    {"满江红.Full.River.Red", "2023", "Mandarin"},
    {"长津湖.The.Battle.at.Lake.Changjin", "2021", "Mandarin"},
    {"你好李焕英.Hi.Mom", "2021", "Mandarin"},
    {"我不是药神.Dying.to.Survive", "2018", "Mandarin"},
    {"战狼2.Wolf.Warrior.2", "2017", "Mandarin"},
    {"红海行动.Operation.Red.Sea", "2018", "Mandarin"},
    {"唐人街探案.Detective.Chinatown", "2015", "Mandarin"},
    {"少年的你.Better.Days", "2019", "Mandarin"},
    {"让子弹飞.Let.the.Bullets.Fly", "2010", "Mandarin"},
    {"人生大事.Lighting.Up.the.Stars", "2022", "Mandarin"},
    {"孤注一掷.No.More.Bets", "2023", "Mandarin"},
    {"消失的她.Lost.in.the.Stars", "2023", "Mandarin"},
    {"封神第一部.Creation.of.the.Gods.I", "2023", "Mandarin"},
    {"热辣滚烫.YOLO", "2024", "Mandarin"},
    {"飞驰人生.Pegasus", "2019", "Mandarin"},
    {"无名.Hidden.Blade", "2023", "Mandarin"},
    {"芳华", "2017", "Mandarin"},
    {"误杀.Sheep.Without.a.Shepherd", "2019", "Mandarin"},
    {"疯狂的石头", "2006", "Mandarin"},
    {"霸王别姬.Farewell.My.Concubine", "1993", "Mandarin"},
    {"活着.To.Live", "1994", "Mandarin"},
    {"一代宗师.The.Grandmaster", "2013", "Mandarin"},
    {"卧虎藏龙.Crouching.Tiger.Hidden.Dragon", "2000", "Mandarin"},
    {"英雄.Hero", "2002", "Mandarin"},
};

// Two audio languages share this category, so the tracks follow the entry and not the category.
// Both languages let DraftRelease add a remark after the Chinese name.
constexpr TitleEntry kHongKongTaiwanFilms[] = {
    {"无间道.Infernal.Affairs", "2002", "Cantonese"},
    {"功夫.Kung.Fu.Hustle", "2004", "Cantonese"},
    {"喜剧之王.The.King.of.Comedy", "1999", "Cantonese"},
    {"英雄本色.A.Better.Tomorrow", "1986", "Cantonese"},
    {"重庆森林.Chungking.Express", "1994", "Cantonese"},
    {"花样年华.In.the.Mood.for.Love", "2000", "Cantonese"},
    {"叶问.Ip.Man", "2008", "Cantonese"},
    {"少林足球.Shaolin.Soccer", "2001", "Cantonese"},
    {"大话西游之大圣娶亲.A.Chinese.Odyssey.Part.Two", "1995", "Cantonese"},
    {"倩女幽魂.A.Chinese.Ghost.Story", "1987", "Cantonese"},
    {"警察故事.Police.Story", "1985", "Cantonese"},
    {"赌神.God.of.Gamblers", "1989", "Cantonese"},
    {"甜蜜蜜", "1996", "Cantonese"},
    {"破地狱.The.Last.Dance", "2024", "Cantonese"},
    {"阳光普照.A.Sun", "2019", "Mandarin"},
    {"那些年我们一起追的女孩.You.Are.the.Apple.of.My.Eye", "2011", "Mandarin"},
    {"海角七号.Cape.No.7", "2008", "Mandarin"},
    {"悲情城市.A.City.of.Sadness", "1989", "Mandarin"},
    {"一一.Yi.Yi", "2000", "Mandarin"},
};

// These titles start with an ASCII letter, so StartsWithChinese keeps remarks off them. Spaces
// stay as they are: a name can begin La La Land.2016. The ampersand is stored raw, because a page
// has to escape it once and storing it escaped would double that.
constexpr TitleEntry kWesternFilms[] = {
    {"Mad.Max.Fury.Road", "2015", "English"},
    {"Mad.Max.Beyond.Thunderdome", "1985", "English"},
    {"Mad.Max.2.The.Road.Warrior", "1981", "English"},
    {"Furiosa.A.Mad.Max.Saga", "2024", "English"},
    {"Max.Payne", "2008", "English"},
    {"MaXXXine", "2024", "English"},
    {"The.Dark.Knight", "2008", "English"},
    {"The.Shawshank.Redemption", "1994", "English"},
    {"The.Godfather", "1972", "English"},
    {"The.Matrix", "1999", "English"},
    {"The.Hangover", "2009", "English"},
    {"The Secret Life of Pets", "2016", "English"},
    {"The Lord of the Rings.The.Return.of.the.King", "2003", "English"},
    {"Inception", "2010", "English"},
    {"Interstellar", "2014", "English"},
    {"Blade.Runner", "1982", "English"},
    {"Fast.&.Furious", "2009", "English"},
    {"Fast.&.Furious.6", "2013", "English"},
    {"Deadpool.&.Wolverine", "2024", "English"},
    {"Gladiator", "2000", "English"},
    {"Titanic", "1997", "English"},
    {"Avatar.The.Way.of.Water", "2022", "English"},
    {"Oppenheimer", "2023", "English"},
    {"Dune.Part.Two", "2024", "English"},
    {"Top.Gun.Maverick", "2022", "English"},
    {"John.Wick.Chapter.4", "2023", "English"},
    {"Mission.Impossible.Dead.Reckoning", "2023", "English"},
    {"The.Martian", "2015", "English"},
    {"The.Revenant", "2015", "English"},
    {"Joker", "2019", "English"},
    {"Pulp.Fiction", "1994", "English"},
    {"Forrest.Gump", "1994", "English"},
    {"Heat", "1995", "English"},
    {"Se7en", "1995", "English"},
    {"Fight.Club", "1999", "English"},
    {"Gone.Girl", "2014", "English"},
    {"La La Land", "2016", "English"},
    {"Whiplash", "2014", "English"},
    {"The.Grand.Budapest.Hotel", "2014", "English"},
    {"No.Country.for.Old.Men", "2007", "English"},
    {"Jurassic.Park", "1993", "English"},
    {"Back.to.the.Future", "1985", "English"},
    {"The.Terminator", "1984", "English"},
    {"Terminator.2.Judgment.Day", "1991", "English"},
    {"Alien", "1979", "English"},
    {"Aliens", "1986", "English"},
    {"Die.Hard", "1988", "English"},
    {"Barbie", "2023", "English"},
    {"Everything.Everywhere.All.at.Once", "2022", "English"},
    {"The.Batman", "2022", "English"},
    {"The.Prestige", "2006", "English"},
    {"Leon.The.Professional", "1994", "French"},
    {"Kill.Bill.Vol.1", "2003", "English"},
};

// The language of an entry must match a key in kLanguages exactly; a misspelt one would silently
// get English tracks and the label English. City.of.God and A.Separation have languages with a
// single track run, so their tags do not vary.
constexpr TitleEntry kOverseasFilms[] = {
    {"Amelie", "2001", "French"},
    {"The.Intouchables", "2011", "French"},
    {"Das.Boot", "1981", "German"},
    {"Run.Lola.Run", "1998", "German"},
    {"Downfall", "2004", "German"},
    {"The.Lives.of.Others", "2006", "German"},
    {"Pans.Labyrinth", "2006", "Spanish"},
    {"Roma", "2018", "Spanish"},
    {"The.Secret.in.Their.Eyes", "2009", "Spanish"},
    {"City.of.God", "2002", "Portuguese"},
    {"Cinema.Paradiso", "1988", "Italian"},
    {"Life.Is.Beautiful", "1997", "Italian"},
    {"Leviathan", "2014", "Russian"},
    {"Stalker", "1979", "Russian"},
    {"Tchaikovskys.Wife", "2022", "Russian"},
    {"A.Separation", "2011", "Persian"},
    {"Dangal", "2016", "Hindi"},
    {"Three.Idiots", "2009", "Hindi"},
    {"Ong.Bak", "2003", "Thai"},
    {"The.Hunt", "2012", "Danish"},
    {"Another.Round", "2020", "Danish"},
};

// The season and episode count belong to the title and the year follows them, as in
// 狂飙.全39集.2023.HD1080P.Mandarin.CHS.Qz7Lb. A remark lands before them, as in 庆余年.官方中字.第二季.全36集,
// because the cut is at the first dot.
constexpr TitleEntry kChineseSeries[] = {
    {"繁花.全30集", "2023", "Mandarin"},          {"狂飙.全39集", "2023", "Mandarin"},
    {"人世间.全58集", "2022", "Mandarin"},        {"漫长的季节.全12集", "2023", "Mandarin"},
    {"隐秘的角落.全12集", "2020", "Mandarin"},    {"琅琊榜.全54集", "2015", "Mandarin"},
    {"庆余年.第二季.全36集", "2024", "Mandarin"}, {"三体.全30集", "2023", "Mandarin"},
    {"山海情.全23集", "2021", "Mandarin"},        {"甄嬛传.全76集", "2011", "Mandarin"},
    {"父母爱情.全44集", "2014", "Mandarin"},      {"长安十二时辰.全48集", "2019", "Mandarin"},
    {"大江大河.全47集", "2018", "Mandarin"},      {"觉醒年代.全43集", "2021", "Mandarin"},
};
// Whole names, which FreeFormRelease uses as they stand. The text up to the first ASCII space
// becomes the title, so 三体 第一季 全30集 中文字幕 has the title 三体; the show's name has to come first and
// hold no space itself.
constexpr std::string_view kChineseSeriesFree[] = {
    "繁花 全30集 国语中字",        "狂飙 全39集 国语无字幕", "人世间 全58集 高清国语",
    "三体 第一季 全30集 中文字幕", "甄嬛传 全76集 完整版",
};

constexpr TitleEntry kHongKongTaiwanSeries[] = {
    {"使徒行者.全30集", "2014", "Cantonese"},  {"使徒行者2.全30集", "2017", "Cantonese"},
    {"法证先锋.全25集", "2006", "Cantonese"},  {"巾帼枭雄.全32集", "2009", "Cantonese"},
    {"宫心计.全32集", "2009", "Cantonese"},    {"天与地.全30集", "2011", "Cantonese"},
    {"大时代.全40集", "1992", "Cantonese"},    {"想见你.Someday.or.One.Day", "2019", "Mandarin"},
    {"通灵少女.全6集", "2017", "Mandarin"},    {"我们与恶的距离.The.World.Between.Us", "2019", "Mandarin"},
    {"俗女养成记.全10集", "2019", "Mandarin"},
};
constexpr std::string_view kHongKongTaiwanSeriesFree[] = {
    "使徒行者 全30集 粤语中字",
    "大时代 全40集 国粤双语",
    "想见你 全13集 繁体中字",
};

// The season tag sits inside the title, before the year, so a name can read
// Friends.S01.1994.WEB-DL1080P.English.CHS.Qz7Lb.
constexpr TitleEntry kWesternSeries[] = {
    {"Friends.S01", "1994", "English"},
    {"Breaking.Bad.S05", "2012", "English"},
    {"Game.of.Thrones.S08", "2019", "English"},
    {"The.Office.S03", "2006", "English"},
    {"Stranger.Things.S04", "2022", "English"},
    {"The.Mandalorian.S02", "2020", "English"},
    {"Sherlock.S04", "2017", "English"},
    {"The.Crown.S06", "2023", "English"},
    {"Succession.S04", "2023", "English"},
    {"The.Last.of.Us.S01", "2023", "English"},
    {"House.of.the.Dragon.S02", "2024", "English"},
    {"The.Bear.S03", "2024", "English"},
    {"True.Detective.S01", "2014", "English"},
    {"Better.Call.Saul.S06", "2022", "English"},
    {"Chernobyl.S01", "2019", "English"},
};
constexpr std::string_view kWesternSeriesFree[] = {
    "老友记 第一季 全24集 中文字幕",    "绝命毒师 第五季 全16集 中英字幕", "权力的游戏 第八季 全6集 中英双字",
    "神探夏洛克 第四季 全3集 英语中字", "切尔诺贝利 全5集 中文字幕",
};

// Though these titles start with Chinese characters, they get no remark, since DraftRelease also
// asks for a Mandarin or Cantonese track.
constexpr TitleEntry kAsianFilms[] = {
    {"寄生虫.Parasite", "2019", "Korean"},
    {"燃烧.Burning", "2018", "Korean"},
    {"釜山行.Train.to.Busan", "2016", "Korean"},
    {"老男孩.Oldboy", "2003", "Korean"},
    {"杀人回忆.Memories.of.Murder", "2003", "Korean"},
    {"七号房的礼物.Miracle.in.Cell.No.7", "2013", "Korean"},
    {"新感染半岛.Peninsula", "2020", "Korean"},
    {"分手的决心.Decision.to.Leave", "2022", "Korean"},
    {"素媛.Hope", "2013", "Korean"},
    {"小偷家族.Shoplifters", "2018", "Japanese"},
    {"情书.Love.Letter", "1995", "Japanese"},
    {"入殓师.Departures", "2008", "Japanese"},
    {"告白.Confessions", "2010", "Japanese"},
    {"驾驶我的车.Drive.My.Car", "2021", "Japanese"},
    {"罗生门.Rashomon", "1950", "Japanese"},
    {"七武士.Seven.Samurai", "1954", "Japanese"},
    {"东京物语.Tokyo.Story", "1953", "Japanese"},
    {"怪物.Monster", "2023", "Japanese"},
    {"哥斯拉负一.Godzilla.Minus.One", "2023", "Japanese"},
};

// The entry's own language decides both the tracks and whether a remark is possible:
// 哪吒之魔童降世.Ne.Zha can get one, 千与千寻.Spirited.Away and Toy.Story cannot.
constexpr TitleEntry kAnimatedFilms[] = {
    {"千与千寻.Spirited.Away", "2001", "Japanese"},
    {"你的名字.Your.Name", "2016", "Japanese"},
    {"龙猫.My.Neighbor.Totoro", "1988", "Japanese"},
    {"铃芽之旅.Suzume", "2022", "Japanese"},
    {"哪吒之魔童降世.Ne.Zha", "2019", "Mandarin"},
    {"大鱼海棠.Big.Fish.and.Begonia", "2016", "Mandarin"},
    {"西游记之大圣归来.Monkey.King.Hero.Is.Back", "2015", "Mandarin"},
    {"长安三万里.Chang.An", "2023", "Mandarin"},
    {"Toy.Story", "1995", "English"},
    {"Toy.Story.4", "2019", "English"},
    {"Finding.Nemo", "2003", "English"},
    {"The.Lion.King", "1994", "English"},
    {"Coco", "2017", "English"},
    {"Zootopia", "2016", "English"},
    {"Inside.Out.2", "2024", "English"},
    {"Up", "2009", "English"},
    {"WALL.E", "2008", "English"},
    {"Kung.Fu.Panda", "2008", "English"},
    {"Spider-Man.Across.the.Spider-Verse", "2023", "English"},
    {"The.Secret.Life.of.Pets.2", "2019", "English"},
    {"How.to.Train.Your.Dragon", "2010", "English"},
    {"Shrek", "2001", "English"},
    {"Ratatouille", "2007", "English"},
    {"Frozen", "2013", "English"},
};

// Series have no early-copy or edition draw, so a year of 2022 here appears in the name and does
// not affect the quality.
constexpr TitleEntry kAsianSeries[] = {
    {"黑暗荣耀.The.Glory", "2022", "Korean"},
    {"鱿鱼游戏.Squid.Game", "2021", "Korean"},
    {"机智的医生生活.Hospital.Playlist", "2020", "Korean"},
    {"我的大叔.My.Mister", "2018", "Korean"},
    {"非自然死亡.Unnatural", "2018", "Japanese"},
    {"半泽直树.Hanzawa.Naoki", "2020", "Japanese"},
    {"四重奏.Quartet", "2017", "Japanese"},
};
constexpr std::string_view kAsianSeriesFree[] = {
    "请回答1988 全20集 韩语中字",
    "非自然死亡 全10集 日语中字",
    "鱿鱼游戏 第二季 全7集 中文字幕",
};

// Variety shows carry no year of their own: the air date of the episode takes its place.
constexpr TitleEntry kVarietyShows[] = {
    {"奔跑吧.第十二季", "", "Mandarin"},
    {"极限挑战.第十季", "", "Mandarin"},
    {"向往的生活.第八季", "", "Mandarin"},
    {"乘风破浪的姐姐.第五季", "", "Mandarin"},
    {"中国好声音", "", "Mandarin"},
    {"脱口秀大会.第五季", "", "Mandarin"},
    {"歌手", "", "Mandarin"},
    {"这就是街舞.第六季", "", "Mandarin"},
};
// For the variety style FreeFormRelease draws a size of 600 to 3,000 MiB, where the series lists
// get 6,000 to 60,000.
constexpr std::string_view kVarietyFree[] = {
    "奔跑吧 第十二季 第5期 高清国语",
    "歌手 第9期 完整版",
};

// The lists are spans over the arrays above, so their lengths follow by themselves. A titles list
// must not be empty, because the pick would take a number modulo zero. An empty free-form list
// ends the test in DraftRelease before its draw; giving such a category free-form names would use
// up one more number and shift the later draws for its seeds.
constexpr CategoryWords kCategoryWords[] = {
    {1, NameStyle::Film, kChineseFilms, {}},
    {2, NameStyle::Film, kHongKongTaiwanFilms, {}},
    {3, NameStyle::Film, kWesternFilms, {}},
    {4, NameStyle::Film, kOverseasFilms, {}},
    {5, NameStyle::Series, kChineseSeries, kChineseSeriesFree},
    {6, NameStyle::Series, kHongKongTaiwanSeries, kHongKongTaiwanSeriesFree},
    {7, NameStyle::Series, kWesternSeries, kWesternSeriesFree},
    {8, NameStyle::Film, kAsianFilms, {}},
    {9, NameStyle::Film, kAnimatedFilms, {}},
    {10, NameStyle::Series, kAsianSeries, kAsianSeriesFree},
    {11, NameStyle::Variety, kVarietyShows, kVarietyFree},
};

// A run is copied into the name whole. It need not begin with the original language, as
// Mandarin.English.CHS-ENG shows, so the original has to be read from ReleaseDraft::language and
// not from the first tag.
constexpr std::string_view kEnglishTracks[] = {"English.CHS-ENG",          "English.CHS",
                                               "English.CHS.CHT",          "English.CHS-ENG.CHT",
                                               "Mandarin.English.CHS-ENG", "English.Mandarin.CHS"};
constexpr std::string_view kMandarinTracks[] = {"Mandarin.CHS", "Mandarin.CHS-ENG", "Mandarin.English.CHS",
                                                "Mandarin.CHS.CHT"};
constexpr std::string_view kCantoneseTracks[] = {"Cantonese.Mandarin.CHT", "Cantonese.CHS",
                                                 "Cantonese.CHS.CHT", "Mandarin.Cantonese.CHS"};
constexpr std::string_view kJapaneseTracks[] = {"Japanese.CHS", "Japanese.CHS.CHT", "Japanese.Mandarin.CHS"};
constexpr std::string_view kKoreanTracks[] = {"Korean.CHS", "Korean.CHS.CHT", "Korean.Mandarin.CHS"};
constexpr std::string_view kFrenchTracks[] = {"French.CHS", "French.CHS-ENG", "French.English.CHS"};
constexpr std::string_view kGermanTracks[] = {"German.CHS-GER", "German.CHS", "German.English.CHS-GER"};
constexpr std::string_view kSpanishTracks[] = {"Spanish.CHS", "Spanish.English.CHS-ENG"};
constexpr std::string_view kItalianTracks[] = {"Italian.CHS", "Italian.English.CHS-ENG"};
constexpr std::string_view kRussianTracks[] = {"Russian.CHS", "Russian.CHS-ENG"};
// With one run the pick takes a number modulo 1 and gets index 0. It still uses up that number, so
// later draws keep their places.
constexpr std::string_view kPortugueseTracks[] = {"Portuguese.CHS"};
constexpr std::string_view kPersianTracks[] = {"Persian.CHS"};
constexpr std::string_view kHindiTracks[] = {"Hindi.CHS", "Hindi.English.CHS"};
constexpr std::string_view kThaiTracks[] = {"Thai.CHS", "Thai.Mandarin.CHS"};
constexpr std::string_view kDanishTracks[] = {"Danish.CHS", "Danish.English.CHS-ENG"};

// The first field is the key LanguageFor compares, case included, and also the label in the draft.
// DraftRelease spells out Mandarin and Cantonese in its remark test and FreeFormRelease writes
// Mandarin directly, so renaming those keys means changing that code too.
constexpr LanguageEntry kLanguages[] = {
    {"English", "英语", kEnglishTracks},
    {"Mandarin", "国语", kMandarinTracks},
    {"Cantonese", "粤语", kCantoneseTracks},
    {"Japanese", "日语", kJapaneseTracks},
    {"Korean", "韩语", kKoreanTracks},
    {"French", "法语", kFrenchTracks},
    {"German", "德语", kGermanTracks},
    {"Spanish", "西班牙语", kSpanishTracks},
    {"Italian", "意大利语", kItalianTracks},
    {"Russian", "俄语", kRussianTracks},
    {"Portuguese", "葡萄牙语", kPortugueseTracks},
    {"Persian", "波斯语", kPersianTracks},
    {"Hindi", "印度语", kHindiTracks},
    {"Thai", "泰语", kThaiTracks},
    {"Danish", "丹麦语", kDanishTracks},
};

// Disc and web releases come more often in 1080P, hence the repeats.
constexpr std::string_view kFinishedQualities[] = {"BD1080P", "BD1080P", "BD1080P", "HD1080P",
                                                   "HD1080P", "BD720P",  "HD720P",  "BD2160P"};
// None of these contains 2160, 1080 or 720, so FilmSizeMb falls through to its last range, 450 to
// 2,000 MiB.
constexpr std::string_view kEarlyQualities[] = {"HDTC", "TS", "TC", "DVDSCR"};
// The digits inside a tag set the size of a season file: WEB-DL1080P contains 1080, so 1,500 to
// 12,000 MiB times four gives 6,000 to 48,000. Variety episodes draw a tag here too, but their
// size ignores it.
constexpr std::string_view kSeriesQualities[] = {"HD1080P", "WEB-DL1080P", "HD720P", "BD1080P", "HD2160P"};

// The repeats are weights: Qz7Lb fills three of the seven places. The spellings differ in case
// alone, so FoldAscii turns them all into qz7lb.
constexpr std::string_view kBrandSpellings[] = {"Qz7Lb", "Qz7Lb", "Qz7Lb", "qz7lb",
                                                "QZ7LB", "Qz7lb", "qZ7lB"};

// The entries carry no dots, because WithRemark adds the separators.
constexpr std::string_view kChineseRemarks[] = {"官方中字", "特效中英字幕", "官方中英字幕", "原盘中字",
                                                "原盘中英字幕"};

} // namespace

std::span<const CategoryWords> CategoryWordTables() {
    return kCategoryWords;
}

// Returns null for an unknown number; DraftRelease answers that with a default draft whose name is
// empty.
const CategoryWords* WordsFor(int sortId) {
    // The row must be bound by reference: the address returned is that of the table row, while a
    // copy would be gone after the loop.
    for (const CategoryWords& words : kCategoryWords)
        if (words.sortId == sortId) return &words;
    return nullptr;
}

std::span<const LanguageEntry> LanguageTracks() {
    return kLanguages;
}

const LanguageEntry& LanguageFor(std::string_view language) {
    for (const LanguageEntry& entry : kLanguages)
        if (entry.language == language) return entry;
    // English has to stay the first row, because an unknown language ends up here. Its track list
    // is not empty, so the pick that follows in DraftRelease still works.
    return kLanguages[0];
}

// BD1080P holds three of the eight places and HD1080P two, so about five picks in eight are 1080P.
std::span<const std::string_view> FinishedQualities() {
    return kFinishedQualities;
}
std::span<const std::string_view> EarlyQualities() {
    return kEarlyQualities;
}
std::span<const std::string_view> SeriesQualities() {
    return kSeriesQualities;
}
std::span<const std::string_view> BrandSpellings() {
    return kBrandSpellings;
}
std::span<const std::string_view> ChineseRemarks() {
    return kChineseRemarks;
}

} // namespace pianta::demo

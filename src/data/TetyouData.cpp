/*
 * Loads and checks the notebook's master lists, and keeps a run's unlocked persons, new marks and
 * safety statuses. LoadFromFiles returns a table only when both files pass, Install puts it in the
 * world's slot, and TetyouData reads it through Master(). The run's three lists are separate and
 * joined only by person id, so a change to one need not touch the others. Load checks stored ids
 * against the master persons, so the tables must be in place before it runs.
 */
#include "data/TetyouData.h"

#include <algorithm>

#include "data/StoryTableReader.h"
#include "platform/engine/World.h"

namespace {
bool Contains(const std::vector<int32_t>& v, int32_t id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}

// The table of the running game's world (read at its start-up); gone with the world.
std::shared_ptr<const WordMasterData>& InstalledSlot() {
    using Slot = std::shared_ptr<const WordMasterData>;
    // A new slot holds a null pointer, so Installed() is null until Install has run, and its users
    // have to test it.
    return World::CurrentPart<Slot>("the notebook table",
                                    [](World&) { return std::make_unique<Slot>(); });
}

bool IsStoryWordId(int32_t id) {
    return (id >= 0 && id <= WordMasterData::WORD_ID_LAST) || id == WordMasterData::WORD_ID_TITLE;
}
}  // namespace

// ---- master lists

WordMasterData WordMasterData::LoadFromFiles(const std::string& wordFile,
                                             const std::string& jinbutuFile) {
    WordMasterData data;

    const nlohmann::json words = StoryTableReader::ReadFile(wordFile);
    const nlohmann::json& wordList = StoryTableReader::List(words, wordFile, "word");
    for (size_t i = 0; i < wordList.size(); ++i) {
        StoryRecordReader r(wordList[i], wordFile, "word", i);
        WordEntry e;
        e.id = r.Int("id");
        r.SetId(e.id);
        if (!IsStoryWordId(e.id)) r.Fail("not a word id the story hands out (0 to 14, or 99)");
        // Accepted ids rise strictly, so the last one is enough to compare with: 3 after 3 is
        // called a duplicate, while 3 after 5 is reported as an order fault, even if 3 came
        // earlier.
        if (!data.word.empty() && e.id <= data.word.back().id) {
            r.Fail(e.id == data.word.back().id ? "duplicate id" : "ids must rise through the list");
        }
        e.title = r.Text("title");
        e.setumei = r.Text("setumei");
        r.Finish();
        data.word.push_back(std::move(e));
    }
    // The loop above proves only that the ids present are allowed and in order, so gaps are looked
    // for here. The list starts as 0 to 14 and 99, found ids are struck out, and the first one
    // left is the smallest missing.
    std::vector<int32_t> missing;
    for (int32_t id = 0; id <= WORD_ID_LAST; ++id) missing.push_back(id);
    missing.push_back(WORD_ID_TITLE);
    std::erase_if(missing, [&](int32_t id) {
        return std::any_of(data.word.begin(), data.word.end(),
                           [&](const WordEntry& e) { return e.id == id; });
    });
    if (!missing.empty()) {
        throw StoryTableError(wordFile + ": word id " + std::to_string(missing.front()) +
                              " is missing");
    }

    const nlohmann::json persons = StoryTableReader::ReadFile(jinbutuFile);
    const nlohmann::json& personList = StoryTableReader::List(persons, jinbutuFile, "jinbutu");
    for (size_t i = 0; i < personList.size(); ++i) {
        StoryRecordReader r(personList[i], jinbutuFile, "jinbutu", i);
        JinbutuEntry e;
        e.id = r.Int("id");
        r.SetId(e.id);
        // Persons are looked up by id and co-workers are 8 + their index, so ids run 0, 1, 2, ...
        if (e.id != static_cast<int32_t>(i)) {
            // At position 3, id 2 gives the first message and id 5 the second.
            r.Fail(e.id < static_cast<int32_t>(i) ? "duplicate or out-of-order id"
                                                  : "ids must equal the position");
        }
        e.iconNo = r.IntInRange("iconNo", 0, 999);
        e.name = r.Text("name");
        e.setumei = r.Text("setumei");
        r.Finish();
        data.jinbutu.push_back(std::move(e));
    }
    // Ids equal positions, so the list's size is also the first missing id: six persons are 0 to
    // 5, and id 6 is reported.
    if (data.jinbutu.size() < static_cast<size_t>(JINBUTU_STORY_NUM)) {
        throw StoryTableError(jinbutuFile + ": person id " + std::to_string(data.jinbutu.size()) +
                              " is missing (the story names persons 0 to 7)");
    }
    return data;
}

void WordMasterData::Install(std::shared_ptr<const WordMasterData> data) {
    InstalledSlot() = std::move(data);
}

const std::shared_ptr<const WordMasterData>& WordMasterData::Installed() {
    return InstalledSlot();
}

// ---- the run's notebook

void TetyouData::Init() {
    m_jinbutuGetData.clear();
    m_newJinbutuGetIndex.clear();
    m_jinbutuAnpiData.clear();
}

// A person already unlocked is left alone, so neither the status nor a cleared new mark is reset.
// Otherwise the person goes to the end of the list with status HUMEI, which also replaces a status
// set before the unlock.
void TetyouData::AddGetJinbutu(int32_t id) {
    if (IsExistJinbutu(id)) return;
    m_jinbutuGetData.push_back(id);
    if (!Contains(m_newJinbutuGetIndex, id)) m_newJinbutuGetIndex.push_back(id);
    SetJinbutuAnpiKind(id, ANPI_KIND::HUMEI);
}

// Erasing before appending keeps one record per id. The person is marked new even when the kind is
// unchanged, and need not be unlocked.
void TetyouData::SetJinbutuAnpiKind(int32_t id, ANPI_KIND kind) {
    std::erase_if(m_jinbutuAnpiData, [id](const JINBUTU_ANPI_DATA& d) { return d.id == id; });
    m_jinbutuAnpiData.push_back({id, kind});
    if (!Contains(m_newJinbutuGetIndex, id)) m_newJinbutuGetIndex.push_back(id);
}

TetyouData::ANPI_KIND TetyouData::GetJinbutuAnpiKind(int32_t id) const {
    for (const JINBUTU_ANPI_DATA& d : m_jinbutuAnpiData) {
        if (d.id == id) return d.kind;
    }
    // A person without a record reads the same as one recorded as HUMEI.
    return ANPI_KIND::HUMEI;
}

bool TetyouData::IsExistJinbutu(int32_t id) const {
    return Contains(m_jinbutuGetData, id);
}

bool TetyouData::IsNewGetJinbutu(int32_t id) const {
    return Contains(m_newJinbutuGetIndex, id);
}

bool TetyouData::IsExistNewJinbutsu() const {
    // Only a person the notebook lists can be looked at, and looking is what clears the mark;
    // a "new" id whose person is not (or no longer) unlocked would keep the phone's mark lit
    // for good, so it does not count.
    return std::any_of(m_newJinbutuGetIndex.begin(), m_newJinbutuGetIndex.end(),
                       [this](int32_t id) { return IsExistJinbutu(id); });
}

void TetyouData::RemoveNewGetJinbutuId(int32_t id) {
    std::erase(m_newJinbutuGetIndex, id);
}

// The new mark and the status stay behind: GetJinbutuAnpiKind still answers for this person, while
// IsExistNewJinbutsu no longer counts the mark.
void TetyouData::RemoveGetJinbutu(int32_t id) {
    std::erase(m_jinbutuGetData, id);
}

void TetyouData::RemoveAllGetJinbutu() {
    m_jinbutuGetData.clear();
}

// The component's own table goes first, then the installed one, then a static empty table, so the
// returned reference is valid even before start-up has installed anything.
const WordMasterData& TetyouData::Master() const {
    static const WordMasterData empty;
    if (m_tetyouMasterData) return *m_tetyouMasterData;
    const auto& installed = WordMasterData::Installed();
    return installed ? *installed : empty;
}

const std::vector<WordEntry>& TetyouData::GetWordMasterData() const {
    return Master().word;
}

const std::vector<JinbutuEntry>& TetyouData::GetJinbutuMasterData() const {
    return Master().jinbutu;
}

const WordEntry& TetyouData::GetWordMasterData(int32_t id) const {
    static const WordEntry none;
    const auto& list = GetWordMasterData();
    for (const WordEntry& e : list) {
        if (e.id == id) return e;
    }
    // With the loaded table, asking for word 50 gives word 0; a caller that must notice this
    // compares the returned id with the one it asked for.
    return list.empty() ? none : list.front();
}

const JinbutuEntry& TetyouData::GetJinbutuMasterData(int32_t id) const {
    static const JinbutuEntry none;
    const auto& list = GetJinbutuMasterData();
    for (const JinbutuEntry& e : list) {
        if (e.id == id) return e;
    }
    return list.empty() ? none : list.front();
}

// ---- persistence

void TetyouData::Save(const std::string& slot) {
    // The slot is appended to the key, not to the file name, so all slots share SAVE_FILE. Load
    // builds the same keys, and a changed name would leave existing saves unread.
    SaveStore& store = SaveStore::Get();
    SaveValue::Save(store, "m_jinbutuGetData" + slot, m_jinbutuGetData, SAVE_FILE);
    SaveValue::Save(store, "m_newJinbutuGetIndex" + slot, m_newJinbutuGetIndex, SAVE_FILE);
    SaveValue::Save(store, "m_jinbutuAnpiData" + slot, m_jinbutuAnpiData, SAVE_FILE);
}

// The unlock list alone stands for the whole slot, which works because Save writes the three lists
// together.
bool TetyouData::IsExistSaveData(const std::string& slot) {
    return SaveStore::Get().KeyExists(SAVE_FILE, "m_jinbutuGetData" + slot);
}

void TetyouData::Load(const std::string& slot) {
    // Without a save the lists keep their present contents; they are not cleared here.
    if (!IsExistSaveData(slot)) return;
    SaveStore& store = SaveStore::Get();
    const auto person = SaveValue::IdOf(GetJinbutuMasterData());
    SaveValue::LoadInto(store, "m_jinbutuGetData" + slot, m_jinbutuGetData, SAVE_FILE,
                        SaveValue::Each(person));
    SaveValue::LoadInto(store, "m_newJinbutuGetIndex" + slot, m_newJinbutuGetIndex, SAVE_FILE,
                        SaveValue::Each(person));
    // A status record is checked by the person id inside it, with the same test as the two plain
    // id lists.
    SaveValue::LoadInto(
        store, "m_jinbutuAnpiData" + slot, m_jinbutuAnpiData, SAVE_FILE,
        SaveValue::Each([&person](const JINBUTU_ANPI_DATA& d) { return person(d.id); }));
}

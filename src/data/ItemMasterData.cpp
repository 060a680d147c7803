/*
 * Turns two JSON files into checked item tables and keeps one set of them for the running game.
 * LoadFromDir hands each file's text to the matching parser, which goes through it record by
 * record and gathers faults in one shared errors list instead of stopping at the first bad record.
 * A record that failed is left out of the result, and success means that errors did not grow.
 * Loading does not install: the caller passes the finished set to Install, and GetInstalled then
 * returns it.
 */
#include "data/ItemMasterData.h"

#include <set>

#include "data/MasterTableReader.h"
#include "platform/engine/World.h"

namespace {
using P = ParamDef::PLAYER_PARAM;
using C = ParamDef::PLAYER_CONDITION;
constexpr int32_t kLimit = ConsuItemMasterData::ITEM_NUM_LIMIT;

struct Range {
    P kind = P::COGNITION;
    int32_t min = 0;
    int32_t max = 0;
};

// The slots of one list ("effects" or "downs"): a parameter and a range of positive amounts.
std::vector<Range> ReadRanges(MasterRecordReader& r, const char* key, size_t maxSlots,
                              const std::string& file, std::vector<std::string>& errors) {
    std::vector<Range> out;
    const nlohmann::json* list = r.List(key);
    if (list == nullptr) return out;
    if (list->size() > maxSlots) {
        r.Fail(key, "at most " + std::to_string(maxSlots) + " slots");
        return out;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        MasterRecordReader s((*list)[i], file,
                             r.GetWhere() + ", " + key + "[" + std::to_string(i) + "]", errors);
        Range range;
        range.kind = s.Enum<P>("param", {P::COGNITION, P::NUM},
                               "cannot be an item slot (kind 0 marks an empty slot)");
        range.min = s.Int("min", 1, kLimit);
        range.max = s.Int("max", 1, kLimit);
        // The bounds are compared only when the slot has read well so far, so a bad bound does not
        // bring a second, misleading fault. Equal bounds pass: 3 and 3 is a fixed amount, while
        // min 6 with max 3 fails.
        if (s.IsOk() && range.max < range.min)
            s.Fail("\"max\" " + std::to_string(range.max) + " is below \"min\" " +
                   std::to_string(range.min));
        s.Finish();
        if (!s.IsOk()) {
            // The slot's reader s is separate from the record's reader r, so the failure has to be
            // passed on; otherwise the record would be kept with the slot missing. The loop goes
            // on so that later slots are checked in the same run.
            r.Fail(key, "has a broken slot");
            continue;
        }
        out.push_back(range);
    }
    return out;
}

struct Cure {
    C kind = C::NONE;
    int32_t per = 0;
};

// Works like ReadRanges, with one chance per slot in place of a range. The limit of 2 matches the
// two cure slots of ConsuItemTable.
std::vector<Cure> ReadCures(MasterRecordReader& r, const std::string& file,
                            std::vector<std::string>& errors) {
    std::vector<Cure> out;
    const nlohmann::json* list = r.List("cures");
    if (list == nullptr) return out;
    if (list->size() > 2) {
        r.Fail("cures", "at most 2 slots");
        return out;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        MasterRecordReader s((*list)[i], file, r.GetWhere() + ", cures[" + std::to_string(i) + "]",
                             errors);
        Cure cure;
        cure.kind = s.Enum<C>("condition", {C::NONE, C::NUM},
                              "cannot be cured (kind 0 marks an empty slot)");
        cure.per = s.Int("per", 0, 100);
        s.Finish();
        if (!s.IsOk()) {
            r.Fail("cures", "has a broken slot");
            continue;
        }
        out.push_back(cure);
    }
    return out;
}

void Assign(const std::vector<Range>& v, size_t i, P& kind, int32_t& min, int32_t& max) {
    // A record with fewer slots keeps the table's defaults, kind COGNITION and amounts 0, which
    // the description text skips as empty.
    if (i >= v.size()) return;
    kind = v[i].kind;
    min = v[i].min;
    max = v[i].max;
}

// The tables of the running game's world (read at its start-up); gone with the world.
ConsuItemMasterData& Installed() {
    // The factory makes a set with both lists empty; Install fills it by assigning through the
    // returned reference.
    return World::CurrentPart<ConsuItemMasterData>(
        "the item tables", [](World&) { return std::make_unique<ConsuItemMasterData>(); });
}
}  // namespace

bool ConsuItemMasterData::ParseConsuItemTable(const std::string& file, const std::string& text,
                                              std::vector<ConsuItemTable>& out,
                                              std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    out.clear();
    MasterTableReader table(file, errors);
    const auto list = table.ParseList(text, "items");
    if (!list) return false;
    std::set<int32_t> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        MasterRecordReader r((*list)[i], file, "record " + std::to_string(i), errors);
        ConsuItemTable t;
        t.id = r.Int("id", 0, kLimit);
        if (r.IsOk()) table.CheckIdAtIndex(r, t.id, i, seen);
        t.nameText = r.Text("nameText");
        t.infoText = r.Text("infoText");
        t.remainNum = r.Int("remainNum", -1, kLimit);
        t.maxUseNum = r.Int("maxUseNum", 0, kLimit);
        t.rotDayNum = r.Int("rotDayNum", 0, kLimit);
        const auto effects = ReadRanges(r, "effects", 3, file, errors);
        const auto downs = ReadRanges(r, "downs", 2, file, errors);
        const auto cures = ReadCures(r, file, errors);
        t.special = r.Int("special", 0, 1);
        r.Finish();
        // These rules span several fields, so they wait until the record has read well. With
        // remainNum 5, a maxUseNum of 1 to 5 passes and 0 or 6 fails; with remainNum 0 or -1,
        // maxUseNum must be 0.
        if (r.IsOk()) {
            if (t.remainNum > 0 && (t.maxUseNum < 1 || t.maxUseNum > t.remainNum)) {
                r.Fail("field \"maxUseNum\": a used item takes 1.." + std::to_string(t.remainNum) +
                       " units at once, not " + std::to_string(t.maxUseNum));
            }
            if (t.remainNum <= 0) {
                // Held items are never used, so slots on them could never act.
                if (t.maxUseNum != 0)
                    r.Fail("field \"maxUseNum\": an item that works by being held takes 0 units");
                if (!effects.empty() || !downs.empty() || !cures.empty()) {
                    r.Fail(
                        "an item that works by being held is never used and cannot have effects, "
                        "downs or cures");
                }
            }
        }
        Assign(effects, 0, t.effKind00, t.effMinNum00, t.effMaxNum00);
        Assign(effects, 1, t.effKind01, t.effMinNum01, t.effMaxNum01);
        Assign(effects, 2, t.effKind02, t.effMinNum02, t.effMaxNum02);
        Assign(downs, 0, t.downKind00, t.downMinNum00, t.downMaxNum00);
        Assign(downs, 1, t.downKind01, t.downMinNum01, t.downMaxNum01);
        if (!cures.empty()) {
            t.cureKind00 = cures[0].kind;
            t.curePer00 = cures[0].per;
        }
        if (cures.size() > 1) {
            t.cureKind01 = cures[1].kind;
            t.curePer01 = cures[1].per;
        }
        // Dropping a record moves the later ones down, so out may not be indexed by id when the
        // function returns false.
        if (r.IsOk()) out.push_back(std::move(t));
    }
    // Counts the records in the file, not those kept in out: 57 records with one broken bring no
    // extra fault about length, while 56 fail here.
    if (list->size() < static_cast<size_t>(CONSU_ITEM_MIN_NUM)) {
        table.Fail("the table must list ids 0 to " + std::to_string(CONSU_ITEM_MIN_NUM - 1) +
                   " (the rules name them); it has " + std::to_string(list->size()) + " records");
    }
    return errors.size() == errorsBefore;
}

// Takes the same course as ParseConsuItemTable, but has no slots and no rules between fields.
bool ConsuItemMasterData::ParseFixedItemTable(const std::string& file, const std::string& text,
                                              std::vector<FixedItemTable>& out,
                                              std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    out.clear();
    MasterTableReader table(file, errors);
    const auto list = table.ParseList(text, "items");
    if (!list) return false;
    std::set<int32_t> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        MasterRecordReader r((*list)[i], file, "record " + std::to_string(i), errors);
        FixedItemTable t;
        t.id = r.Int("id", 0, kLimit);
        if (r.IsOk()) table.CheckIdAtIndex(r, t.id, i, seen);
        t.nameText = r.Text("nameText");
        t.infoText = r.Text("infoText");
        r.Finish();
        if (r.IsOk()) out.push_back(std::move(t));
    }
    if (list->size() < static_cast<size_t>(FIXED_ITEM_MIN_NUM)) {
        table.Fail("the table must list ids 0 to " + std::to_string(FIXED_ITEM_MIN_NUM - 1) +
                   " (the story names them); it has " + std::to_string(list->size()) + " records");
    }
    return errors.size() == errorsBefore;
}

bool ConsuItemMasterData::LoadFromDir(const std::string& dataDir, ConsuItemMasterData& out,
                                      std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    const std::string consuFile = dataDir + "/consu_items.json";
    const std::string fixedFile = dataDir + "/fixed_items.json";
    std::string text;
    // The second file is tried even if the first fails, so one run gathers the faults of both. A
    // file that cannot be read leaves its list in out as it was, whereas a text that cannot be
    // parsed leaves it empty.
    if (MasterTableReader(consuFile, errors).ReadFile(text)) {
        ParseConsuItemTable(consuFile, text, out.mConsuItemMasterData, errors);
    }
    if (MasterTableReader(fixedFile, errors).ReadFile(text)) {
        ParseFixedItemTable(fixedFile, text, out.mFixedItemMasterData, errors);
    }
    return errors.size() == errorsBefore;
}

const ConsuItemMasterData& ConsuItemMasterData::GetInstalled() {
    return Installed();
}

// Replaces the contents of the world's set, so a reference from GetInstalled shows the new tables.
// ItemData copies them when it is built, so install before creating one.
void ConsuItemMasterData::Install(ConsuItemMasterData data) {
    Installed() = std::move(data);
}

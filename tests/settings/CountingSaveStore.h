#pragma once
#include <string>
#include <vector>

#include "platform/save/SaveStore.h"

// Counts what reaches the save store: every key written and every commit.
class CountingSaveStore : public MemorySaveStore {
  public:
    void Write(const std::string& file, const std::string& key, nlohmann::json value) override {
        ++writes;
        written.push_back(file + ":" + key);
        MemorySaveStore::Write(file, key, std::move(value));
    }
    bool Commit() override {
        ++commits;
        return true;
    }
    int writes = 0;
    int commits = 0;
    std::vector<std::string> written;
};

#pragma once
// Every scene of every scenario sheet, found by label. The sheets are parsed once at boot; a
// sheet with faults is reported line by line and its sound scenes still play, so one typo in
// one story never keeps the game from starting.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vn/VnScript.h"

class VnLibrary {
  public:
    void Clear();
    // Parses one file's text and adds its scenes. `file` names the file in every fault.
    void AddFile(const std::string& file, std::string_view text);
    // Parses every "*.txt" under `dir` (sub-folders too, in name order). Files are named in faults
    // as `prefix` followed by their path under `dir`. False when the folder cannot be read.
    bool LoadDirectory(const std::string& dir, const std::string& prefix = "scenario/");

    std::shared_ptr<const VnScene> Find(const std::string& label) const;
    bool Has(const std::string& label) const { return scenes_.count(label) > 0; }
    // A label whose scene is written but has faults, so it is not playable.
    bool IsBroken(const std::string& label) const { return broken_.count(label) > 0; }
    // Every playable scene, in the order the files were read.
    const std::vector<std::shared_ptr<const VnScene>>& GetScenes() const { return order_; }
    const std::vector<VnError>& GetErrors() const { return errors_; }
    const std::vector<std::string>& GetFiles() const { return files_; }
    bool IsLoaded() const { return loaded_; }
    void SetLoaded() { loaded_ = true; }

    // The scenes of "<assetsDir>/scenario", parsed once per folder for the whole program: the
    // sheets on disk are the same for every world, and the result is never changed afterwards
    // (a world that wants other scenes is given a library of its own). Faults are printed to
    // standard error the first time.
    static std::shared_ptr<const VnLibrary> LoadCached(const std::string& assetsDir);

  private:
    std::map<std::string, std::shared_ptr<const VnScene>> scenes_;
    std::map<std::string, VnLoc> broken_;
    std::vector<std::shared_ptr<const VnScene>> order_;
    std::vector<VnError> errors_;
    std::vector<std::string> files_;
    std::string loadedDir_;
    bool loaded_ = false;
};

#pragma once
// Holds the stored settings' flushes while it lives: everything written meanwhile reaches the
// disk as one write when it ends, so a kill leaves all of it or none of it.
namespace lumen {

class SettingsBatch {
public:
    SettingsBatch();
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;
};

}  // namespace lumen

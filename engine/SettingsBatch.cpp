/*
 * Construction holds the stored settings' flushes and destruction releases them, once each.
 */
#include "SettingsBatch.h"

#include "UserSettings.h"

namespace lumen {

SettingsBatch::SettingsBatch() { UserSettings::getInstance()->holdFlushes(); }

SettingsBatch::~SettingsBatch() { UserSettings::getInstance()->releaseFlushes(); }

}  // namespace lumen

// A mode's lock list in a save record, by the record's key and the list's name as the file has them; a name
// the record does not have fails the test (and gives a scratch list, so the test goes on safely).
#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "shell/SaveData.h"

namespace sd::test {

inline LockList& Locks(SaveData& save, std::string_view record, std::string_view list) {
  LockRecord* r = save.ModeRecord(record);
  LockList* l = r ? r->Find(list) : nullptr;
  if (!l) {
    ADD_FAILURE() << "no lock list " << record << "." << list;
    static LockList scratch;
    scratch.clear();
    return scratch;
  }
  return *l;
}

inline const LockList& Locks(const SaveData& save, std::string_view record, std::string_view list) {
  return Locks(const_cast<SaveData&>(save), record, list);
}

}  // namespace sd::test

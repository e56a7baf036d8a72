#pragma once
// How many of the form's lamps are lit.

#include "ui/form_model.h"

namespace tesvindo::test {

inline int litLamps(const FormModel& form) {
  int n = 0;
  for (auto colour : form.lamps()) n += colour == kLampLit;
  return n;
}

}  // namespace tesvindo::test

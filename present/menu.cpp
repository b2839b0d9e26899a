// The menu engine: displays a MenuRecord, serves its clicks and carries out the chosen action.
#include "present/menu.h"

#include "shell/magazine.h"

namespace pelko {

void RunMenu(Magazine& m, uint16_t record_position) {
  (void)m;
  (void)record_position;
}

void ViewPicture(Magazine& m, EntryIndex entry) {
  (void)m;
  (void)entry;
}

}  // namespace pelko

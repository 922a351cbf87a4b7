#include "board/board_dump.h"

namespace zentrel {

void DumpBoard(zen::World&, zen::JsonWriter& out) { out.Null(); }

}  // namespace zentrel

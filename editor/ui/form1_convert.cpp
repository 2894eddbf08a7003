// Tools menu: the Fallout 1 to Fallout 2 conversion of the data folder.
#include "editor/ui/form1.h"

#include "editor/core/convert_fo1.h"
#include "platform/dialogs.h"

namespace editor {

void TForm1::KonwertujFO1doFO2412do4161Click() { ConvertFO1Files(DataFolder, platform::ShowMessage); }

}  // namespace editor

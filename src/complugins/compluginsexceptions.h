// The named exceptions of the plug-ins' common layer. They carry an empty
// message: the method and the source file tell the failure.
#pragma once

#include "toolbelt/exceptions.h"

// A DEVMODE feature that the core driver's settings do not hold, or one
// that is not in the printer's feature list.
TAVIK_DECLARE_EXCEPTION(ExceptionMicrosoftFeatureNotFound, TavikException)
// A value, DEVMODE value or option keyword that the feature's table lacks.
TAVIK_DECLARE_EXCEPTION(ExceptionMicrosoftDevmodeValueMappingFailed, TavikException)
// A read or write of the core driver's private part outside that part.
TAVIK_DECLARE_EXCEPTION(ExceptionMicrosoftPrivateDevmodeOffsetOutOfBounds, TavikException)
// The private block's entries no longer fit the block.
TAVIK_DECLARE_EXCEPTION(ExceptionPrivateDevmodeBlockFull, TavikException)
// A workflow-object call without a workflow object.
TAVIK_DECLARE_EXCEPTION(ExceptionWorkflowObjectNotInitialized, TavikException)
// A feature manager asked for a DEVMODE whose private block cannot be read.
TAVIK_DECLARE_EXCEPTION(ExceptionWorkflowObjectCreateMsFeatureMgrFailed, TavikException)
// A paper write with a paper number and dimensions that do not go together.
TAVIK_DECLARE_EXCEPTION(ExceptionInvalidPaperSizeData, TavikException)
// A paper write with a form name too long for the DEVMODE.
TAVIK_DECLARE_EXCEPTION(ExceptionInvalidFormName, TavikException)
// A device-capability query bound to no printer (a null or invalid handle).
TAVIK_DECLARE_EXCEPTION(ExceptionInvalidPrinterHandle, TavikException)
// A setting whose item is missing from the core driver's open property sheet.
TAVIK_DECLARE_EXCEPTION(ExceptionCpsuiOptitemNotFound, TavikException)
// The core driver refused to take an item's new selection.
TAVIK_DECLARE_EXCEPTION(ExceptionCpsuiDrvUpdateUISettingFailed, TavikException)

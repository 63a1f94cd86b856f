// What the constraint file readers and their condition builder work with:
// the data model's constraint engine and the three rule handlers that keep
// the value sets of media-size and tray conditions current. The data model
// makes one per model and owns it; a model without its rule handlers
// leaves the three handler pointers null.
#pragma once

class IConstraintsIntegratorMkII;
class MediaSizeRangeConditionHandler;
class MediaSizeTypeConditionHandler;
class TrayMediaTypeHandler;

struct XmlConstraintServices {
    IConstraintsIntegratorMkII* m_pConstraintsIntegrator = nullptr;
    MediaSizeRangeConditionHandler* m_pMediaSizeRangeConditionHandler = nullptr;
    MediaSizeTypeConditionHandler* m_pMediaSizeTypeConditionHandler = nullptr;
    TrayMediaTypeHandler* m_pTrayMediaTypeHandler = nullptr;
};

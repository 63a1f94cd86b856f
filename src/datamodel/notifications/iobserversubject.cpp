/*
 * Names subject types for debugging and dump text. The dump line pairs the type's name with that
 * of the class the type belongs to.
 */
#include "datamodel/notifications/iobserversubject.h"

#include "toolbelt/formatstring.h"

CXString IObserverSubject::GetDebugDisplayString(IObserverSubjectEnum type)
{
    switch (type) {
        case IOSET_EVENT:
            return "IOSET_EVENT";
        case IOSET_FEATURECHANGE:
            return "IOSET_FEATURECHANGE";
    }
    return "UNKNOWN!";
}

CXString IObserverSubject::GetDumpDisplayString(bool) const
{
    // This base name remains for a type number that neither case covers.
    const char* className = "IObserverSubject";
    switch (m_eType) {
        case IOSET_EVENT:
            className = "EventObserverSubject";
            break;
        case IOSET_FEATURECHANGE:
            className = "FeatureChangeObserverSubject";
            break;
    }
    return TavikUtilities::formatString("IObserverSubject(%s) %s", GetTypeDebugDisplayString(), className);
}

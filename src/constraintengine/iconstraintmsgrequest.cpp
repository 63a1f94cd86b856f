/*
 * Gives the request interface's virtual destructor its one definition, outside the header.
 */
#include "constraintengine/iconstraintmsgrequest.h"

IConstraintMsgRequest::~IConstraintMsgRequest() = default;

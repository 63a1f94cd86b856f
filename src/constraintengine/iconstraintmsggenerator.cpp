/*
 * Gives the generator interface's virtual destructor its one definition, outside the header.
 */
#include "constraintengine/iconstraintmsggenerator.h"

IConstraintMsgGenerator::~IConstraintMsgGenerator() = default;

// The scope through which a TavikUI method or a document event borrows the
// object's working data model: making it counts the holder's users up; the
// outermost user, leaving, releases the workflow object, the data sources
// and the data model before the count goes down again. Nested calls reuse
// what the outer one built.
#pragma once

class WorkflowObjectWithReusableDataModel;

class WorkflowObjectWithReusableDataModelLock {
public:
    explicit WorkflowObjectWithReusableDataModelLock(WorkflowObjectWithReusableDataModel& holder);
    virtual ~WorkflowObjectWithReusableDataModelLock();

    WorkflowObjectWithReusableDataModelLock(const WorkflowObjectWithReusableDataModelLock&) = delete;
    WorkflowObjectWithReusableDataModelLock& operator=(const WorkflowObjectWithReusableDataModelLock&) = delete;

private:
    WorkflowObjectWithReusableDataModel* m_pHolder;
};

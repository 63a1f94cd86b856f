// The constraint file of the fixture product whose devices staple
// (tamarack-finisher), as a model's product data carries one: which of the
// driver's stapling choices the device takes with the job's paper, sides
// and booklet.
#pragma once

namespace fixtureproducts {

// The document: inter-attribute relationships the product's data model
// reads while it is built (restrictions on the simple, 1-staple and
// 2-staples features):
// - paper of A5 or smaller (the job's media collection): no staples;
// - a booklet ("tkdv-booklet" true): no staples, the booklet is folded;
// - two staples go on the binding edge: not on the left (the simple
//   feature's two staples go there too) when the sheets turn on their short
//   edge, not at the top when they turn on the long one.
const char* FinisherConstraints();

}  // namespace fixtureproducts

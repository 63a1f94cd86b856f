/*
 * Supplies one product's stapling rules as XML text built into the program, so no separate file
 * has to be found at run time. The product table stores the returned pointer in the
 * tamarack-finisher entry's constraints field. When that product is catalogued, the text is
 * written to its ".constraints.xml" file in the driver folder, and the path is registered under
 * the constraint file kind. Products whose field is null have that registration removed instead.
 * The rules refer to features, sides and paper by name and share no state with the C++ code.
 */
#include "finisherconstraints.h"

namespace fixtureproducts {

// Returns a pointer to a string literal, which lives as long as the program: the static product
// table can keep it without a copy, and nobody frees it. CatalogueFixtureProduct turns it into a
// std::string, which measures up to the first null character, so the text must hold none or the
// written file would be cut short there.
const char* FinisherConstraints()
{
    // The XML declaration must directly follow the opening parenthesis, since a line break or
    // space before it makes the document malformed. The text ends at the first )xml" sequence, so
    // no rule may contain that. Each stapling feature has its own copy of the paper and booklet
    // rules, so a changed bound must be changed in all three. Bounds are hundredths of a
    // millimetre, and both must match: A6 (10500 by 14800) falls within 14800 by 21000, while A4
    // (21000 by 29700) does not. With two-sided-short-edge, tkdv-28 is refused but tkdv-29 is not;
    // two-sided-long-edge refuses tkdv-29 for the 2-staples feature; one-sided triggers neither.
    return R"xml(<?xml version="1.0" encoding="UTF-8"?>
<!-- The stapling of the finisher product: no staples on small paper or in
     a booklet, and two staples on the binding edge only. The paper is the
     printer's media collection where the settings are made, and the
     application's, which the job's DEVMODE fills, when the job is
     validated at print time. -->
<inter-attribute-relationships version="1.0">
  <inter-attribute-relationship relationship-type="restriction" id="simple-staple-small-paper">
    <if>
      <attribute attribute-name="tkdv-media-size-option"><context>media-col</context><context>tkdv-application-col/media-col</context></attribute>
      <operation test-value="equal-to">
        <value syntax="media-size-range">
          <x-dimension><lower-bound>0</lower-bound><upper-bound>14800</upper-bound></x-dimension>
          <y-dimension><lower-bound>0</lower-bound><upper-bound>21000</upper-bound></y-dimension>
        </value>
      </operation>
    </if>
    <then>
      <attribute attribute-name="tkdv-ui-finshing-simple-staple"/>
      <operation test-value="absent"/>
    </then>
  </inter-attribute-relationship>
  <inter-attribute-relationship relationship-type="restriction" id="one-staple-small-paper">
    <if>
      <attribute attribute-name="tkdv-media-size-option"><context>media-col</context><context>tkdv-application-col/media-col</context></attribute>
      <operation test-value="equal-to">
        <value syntax="media-size-range">
          <x-dimension><lower-bound>0</lower-bound><upper-bound>14800</upper-bound></x-dimension>
          <y-dimension><lower-bound>0</lower-bound><upper-bound>21000</upper-bound></y-dimension>
        </value>
      </operation>
    </if>
    <then>
      <attribute attribute-name="tkdv-ui-finshing-1-staple"/>
      <operation test-value="absent"/>
    </then>
  </inter-attribute-relationship>
  <inter-attribute-relationship relationship-type="restriction" id="two-staple-small-paper">
    <if>
      <attribute attribute-name="tkdv-media-size-option"><context>media-col</context><context>tkdv-application-col/media-col</context></attribute>
      <operation test-value="equal-to">
        <value syntax="media-size-range">
          <x-dimension><lower-bound>0</lower-bound><upper-bound>14800</upper-bound></x-dimension>
          <y-dimension><lower-bound>0</lower-bound><upper-bound>21000</upper-bound></y-dimension>
        </value>
      </operation>
    </if>
    <then>
      <attribute attribute-name="tkdv-ui-finshing-2-staples"/>
      <operation test-value="absent"/>
    </then>
  </inter-attribute-relationship>
  <inter-attribute-relationship relationship-type="restriction" id="simple-staple-booklet">
    <if>
      <attribute attribute-name="tkdv-booklet"/>
      <operation test-value="equal-to"><value syntax="boolean">true</value></operation>
    </if>
    <then>
      <attribute attribute-name="tkdv-ui-finshing-simple-staple"/>
      <operation test-value="absent"/>
    </then>
  </inter-attribute-relationship>
  <inter-attribute-relationship relationship-type="restriction" id="one-staple-booklet">
    <if>
      <attribute attribute-name="tkdv-booklet"/>
      <operation test-value="equal-to"><value syntax="boolean">true</value></operation>
    </if>
    <then>
      <attribute attribute-name="tkdv-ui-finshing-1-staple"/>
      <operation test-value="absent"/>
    </then>
  </inter-attribute-relationship>
  <inter-attribute-relationship relationship-type="restriction" id="two-staple-booklet">
    <if>
      <attribute attribute-name="tkdv-booklet"/>
      <operation test-value="equal-to"><value syntax="boolean">true</value></operation>
    </if>
    <then>
      <attribute attribute-name="tkdv-ui-finshing-2-staples"/>
      <operation test-value="absent"/>
    </then>
  </inter-attribute-relationship>
  <inter-attribute-relationship relationship-type="restriction" id="simple-staples-left-two-sided-short-edge">
    <if>
      <attribute attribute-name="sides"/>
      <operation test-value="equal-to"><value syntax="keyword">two-sided-short-edge</value></operation>
    </if>
    <then>
      <attribute attribute-name="tkdv-ui-finshing-simple-staple"/>
      <operation test-value="not-equal-to"><value syntax="keyword">tkdv-28</value></operation>
    </then>
  </inter-attribute-relationship>
  <inter-attribute-relationship relationship-type="restriction" id="two-staples-left-two-sided-short-edge">
    <if>
      <attribute attribute-name="sides"/>
      <operation test-value="equal-to"><value syntax="keyword">two-sided-short-edge</value></operation>
    </if>
    <then>
      <attribute attribute-name="tkdv-ui-finshing-2-staples"/>
      <operation test-value="not-equal-to"><value syntax="keyword">tkdv-28</value></operation>
    </then>
  </inter-attribute-relationship>
  <inter-attribute-relationship relationship-type="restriction" id="two-staples-top-two-sided-long-edge">
    <if>
      <attribute attribute-name="sides"/>
      <operation test-value="equal-to"><value syntax="keyword">two-sided-long-edge</value></operation>
    </if>
    <then>
      <attribute attribute-name="tkdv-ui-finshing-2-staples"/>
      <operation test-value="not-equal-to"><value syntax="keyword">tkdv-29</value></operation>
    </then>
  </inter-attribute-relationship>
</inter-attribute-relationships>
)xml";
}

}  // namespace fixtureproducts

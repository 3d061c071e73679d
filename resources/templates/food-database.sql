-- The food database template: every table a food database made by this
-- program has, at the current schema version, with the rows a new database
-- starts with. kv_dbtemplate turns it into the template files of the two
-- application editions (see README.md).
--
-- Access-dialect SQL, one statement per ";" at the end of a line. A
-- statement that begins "[3]" or "[4]" belongs to that edition's template
-- only. Types: LONG 32-bit, SHORT 16-bit, BYTE, SINGLE, DOUBLE, TEXT(n),
-- MEMO, BIT (Boolean), DATETIME, GUID, COUNTER (auto-increment).

CREATE TABLE Properties (
    DeletedItemsfolder LONG NOT NULL,
    TemplatesFolder LONG NOT NULL,
    StartUpTemplateID LONG NOT NULL,
    PublishID LONG,
    PublishRevision LONG,
    IsPublished BIT,
    IsAllowSelectionFromDatabase BIT,
    IsAllowSelectionFromDataSources BIT,
    RefDataSourcePathName TEXT(255),
    UpdateID LONG,
    Comment TEXT(255),
    SenderEmailAddress TEXT(50),
    IsCreateLocalDocsFromFoods BIT,
    DefaultLocalDocFolder LONG,
    DefaultLocalDocTemplate LONG,
    LicenseAgreement MEMO,
    AllowAnalysesOnlyOnPublish BIT,
    Description MEMO,
    KVSCacheTimeStamp DATETIME,
    StatusID SHORT,
    DatasourcePublishingRegion SHORT,
    DatabaseType SHORT,
    FoodSelectionsRegion SHORT,
    DBVersion SHORT,
    ServerURL TEXT(255),
    DBGuid GUID,
    -- When and where the database was last published as a data source: a
    -- new database and an upgraded one have them before their first
    -- publication, so a run that publishes nothing changes nothing.
    FirstPublished DATETIME,
    LastPublished DATETIME,
    LastPublishFileName TEXT(255),
    LastPublishSourcePath TEXT(255));
CREATE INDEX [Properties.PrimaryKey] ON Properties (DBVersion);

CREATE TABLE Folders (
    ID LONG NOT NULL,
    Name TEXT(100),
    IsPublished BIT,
    IsPublishedForLabels BIT,
    CONSTRAINT PrimaryKey PRIMARY KEY (ID));

CREATE TABLE Documents (
    ID LONG NOT NULL,
    Name TEXT(100),
    Description TEXT(255),
    FolderID LONG,
    BasedOnTemplateID LONG,
    DocType SHORT,
    Icon SHORT,
    SourceID TEXT(50),
    TemplateRanking LONG,
    Version LONG,
    IsPublished BIT,
    IsIncrementalPublish BIT,
    IsSuperceded BIT,
    IngredientList TEXT(255),
    MapTo TEXT(30),
    CalcMethod SHORT,
    CObj MEMO,
    IListName TEXT(255),
    ServesPerPack SINGLE,
    IsShowDIInNIP BIT,
    IsHidePerServeInNIP BIT,
    IsHidePer100gInNIP BIT,
    IsShowPer100mlInNIP BIT,
    IsAutoUseDocNameInCI BIT,
    MoisturePercent SINGLE,
    CostPerUnit SINGLE,
    CostUnit SINGLE,
    IListAdditiveCodeNumber TEXT(50),
    IlistSubIngredientStatement MEMO,
    IListCalculationMethod LONG,
    IListSubIngredientStatementLT5 MEMO,
    LabelName TEXT(50),
    StorageInstructions TEXT(50),
    ServingSizeDescription TEXT(20),
    SourceID2 TEXT(20),
    DoNotAllowFoodSelectionsFromDataSources BIT,
    DoNotShowInIngredientStatement BIT,
    IsHideServeSizeInNIP BIT,
    IsHideServesPerPackInNIP BIT,
    PreparationInstructions TEXT(255),
    LabelDescription MEMO,
    LabelFootNotes MEMO,
    IsShowPomra BIT,
    AsConsumed BIT,
    IsApprovedName BIT,
    DateCreated DATETIME,
    DateLastModified DATETIME,
    UserName TEXT(50),
    OriginalName TEXT(100),
    EnergyCalculationMethod SHORT DEFAULT 0,
    RMRMeasured SINGLE,
    VersionGUID GUID DEFAULT (GenGUID()),
    IngredientType SHORT,
    IngredientGroups TEXT(99),
    AdditiveClassName TEXT(99),
    DeclarationGroup TEXT(99),
    ReconstitutionRatio SINGLE,
    RecallPass SHORT,
    DOB DATETIME,
    FirstName TEXT(50),
    InterviewType SHORT,
    InterviewScript SHORT,
    FoodGroup TEXT(15),
    SourceIdConfig TEXT(30),
    SourceId3 TEXT(10),
    SourceId4 TEXT(10),
    Method TEXT(255),
    Notes MEMO,
    Gender TEXT(10),
    Age SINGLE,
    Weight SINGLE,
    Height SINGLE,
    Pregnancy TEXT(20),
    Lactation BIT,
    Activity TEXT(50),
    VolumeML SINGLE,
    VolumeG SINGLE,
    EdiblePortion SINGLE,
    DefaultMeasure TEXT(255),
    IsLiquid BIT,
    ShowSummary BIT,
    ServeType TEXT(20),
    ServeValue SINGLE,
    YieldType TEXT(20),
    MoistureType TEXT(20),
    YieldValue SINGLE,
    TemplateDescription TEXT(255),
    -- The data-source revision that last published the document.
    LastPublishRevisionNo LONG,
    CONSTRAINT PrimaryKey PRIMARY KEY (ID));
CREATE INDEX [Documents.MapToIdx] ON Documents (MapTo);
CREATE INDEX [Documents.CalcMethodIdx] ON Documents (CalcMethod);
[3] ALTER TABLE Documents ADD COLUMN CountryOfOrigin TEXT(50);
[3] CREATE INDEX [Documents.CountryOfOriginIdx] ON Documents (CountryOfOrigin);
[3] ALTER TABLE Documents ADD COLUMN CountryOfOriginStatementType SHORT;
[3] ALTER TABLE Documents ADD COLUMN ShelfLifeType SHORT;
[3] ALTER TABLE Documents ADD COLUMN ShelfLifeDays LONG;
[3] ALTER TABLE Documents ADD COLUMN SecondaryShelfLifeDays LONG;
[3] ALTER TABLE Documents ADD COLUMN NetWeight SINGLE;
[4] ALTER TABLE Documents ADD COLUMN BestBeforeDays LONG;
[4] ALTER TABLE Documents ADD COLUMN UseByDays LONG;
[4] ALTER TABLE Documents ADD COLUMN SecondaryUseByDays LONG;

CREATE TABLE DocFoods (
    Id LONG NOT NULL,
    SeqNo SHORT,
    Reserved1 TEXT(255),
    Reserved2 TEXT(255),
    RetentionFactorID LONG,
    Weight SINGLE,
    Day TEXT(50),
    Meal TEXT(50),
    Time TEXT(50),
    Reserved4 TEXT(50),
    Reserved5 TEXT(50),
    FoodName TEXT(255),
    Qty TEXT(255),
    Reserved6 TEXT(255),
    Freq TEXT(50),
    Note TEXT(255),
    FoodID LONG,
    FoodDSID LONG,
    FoodDSRevision LONG,
    Value SINGLE,
    NodeID LONG,
    Level SHORT,
    Description TEXT(50));
CREATE INDEX [DocFoods.IdIdx] ON DocFoods (Id, SeqNo);

CREATE TABLE DocNutrients (
    Id LONG NOT NULL,
    Nutrient LONG,
    Value SINGLE,
    Status BYTE,
    Note TEXT(255));
CREATE INDEX [DocNutrients.IdIdx] ON DocNutrients (Id, Nutrient);

CREATE TABLE DocMeasures (
    Id LONG NOT NULL,
    Measure TEXT(255) NOT NULL,
    EPWeight SINGLE,
    Description TEXT(255),
    CONSTRAINT PrimaryKey PRIMARY KEY (Id, Measure));
CREATE INDEX [DocMeasures.Measures] ON DocMeasures (Measure);

CREATE TABLE DocFoodItemsGridCols (
    Id LONG NOT NULL,
    ColNo SHORT,
    ColId SHORT,
    Width LONG,
    Caption TEXT(255));

CREATE TABLE DocTabs (
    ID LONG NOT NULL,
    SeqNo SHORT,
    Caption TEXT(255),
    TabID SHORT,
    IsVisible BIT);

CREATE TABLE DocGoals (
    ID LONG NOT NULL,
    Nutrient LONG,
    MinGoal SINGLE,
    MaxGoal SINGLE);

CREATE TABLE DocNutLabelDefs (
    DocID LONG,
    NutID LONG);
CREATE INDEX [DocNutLabelDefs.PrimaryKey] ON DocNutLabelDefs (DocID);

CREATE TABLE DocCharacterisingIngredients (
    DocID LONG,
    CharacterisingIngredient TEXT(50));
CREATE INDEX [DocCharacterisingIngredients.PrimaryKey] ON DocCharacterisingIngredients (DocID);

CREATE TABLE DocCellFormats (
    DocID LONG NOT NULL,
    RowNo SHORT NOT NULL,
    ColNo SHORT NOT NULL,
    Status LONG,
    ForeColor LONG,
    BackColor LONG,
    RowID LONG,
    CONSTRAINT PrimaryKey PRIMARY KEY (DocID, RowNo, ColNo));

CREATE TABLE DocOverrideMappings (
    DocID LONG NOT NULL,
    Type SHORT NOT NULL,
    CalculationMethod LONG,
    MapFoodID TEXT(20),
    CONSTRAINT PrimaryKey PRIMARY KEY (DocID, Type));

CREATE TABLE DocHistory (
    DocID LONG NOT NULL,
    VersionGUID GUID NOT NULL,
    RevNum COUNTER NOT NULL,
    ModifiedAt DATETIME NOT NULL DEFAULT (Now()),
    CONSTRAINT PrimaryKey PRIMARY KEY (VersionGUID));
CREATE INDEX [DocHistory.DocIDIdx] ON DocHistory (DocID);
CREATE UNIQUE INDEX [DocHistory.RevNumIdx] ON DocHistory (RevNum);

CREATE TABLE EnabledMeasures (
    Measure LONG,
    Enabled BIT);

CREATE TABLE Nutrients3 (
    NutID LONG,
    Name TEXT(255),
    Enabled BIT);
CREATE INDEX [Nutrients3.PrimaryKey] ON Nutrients3 (NutID);

CREATE TABLE Nutrients (
    id LONG,
    Name TEXT(50),
    ShortName TEXT(50),
    Units TEXT(10),
    DisplayOrder SINGLE,
    CanBeEnabled BIT,
    IsRDI BIT,
    IsEnergy BIT,
    CanSetAsGoal BIT,
    INFOODSTagName TEXT(20),
    IsEnergyRatio BIT,
    IsPMSFatRatio BIT,
    AltDisplayName TEXT(50),
    DecimalPlaces SHORT,
    IsEnabledForView BIT,
    IsEnabledForEdit BIT,
    ShowInSummaryView BIT,
    IsPublished BIT);

CREATE TABLE SelectFromDataSources (
    DSId LONG,
    DSName TEXT(255),
    IsSelected BIT);

-- The label settings every document's label follows: one row, "Default",
-- which the label model adds when the table is empty; every other column
-- then takes its default. The row's name is its key, never Null.
CREATE TABLE LabelProperties (
    Name TEXT(255) NOT NULL,
    ShowTitle BIT DEFAULT True,
    ShowIngredientStatement BIT DEFAULT True,
    ShowStorageInstructions BIT DEFAULT True,
    ShowNIP BIT DEFAULT True,
    ShowUserInfo BIT DEFAULT True,
    IsV338Label BIT DEFAULT False,
    IsShowLessThan BIT DEFAULT True,
    IsShowCalories BIT DEFAULT True,
    IsShowMMOLS BIT DEFAULT True,
    IsUseRoundingRules BIT DEFAULT True,
    IsShowNIPGridlines BIT DEFAULT True,
    FontName TEXT(50),
    FontBold BIT DEFAULT False,
    FontItalic BIT DEFAULT False,
    FontSize SINGLE,
    IngredientStatementCase SHORT,
    NutrientCase SHORT,
    StorageInstructionsCase SHORT,
    NameCase SHORT,
    AdvisoryCase SHORT,
    AllergenCase SHORT,
    InfoCase SHORT,
    IsShowContaminantsStatement BIT DEFAULT True,
    IsShowContainsStatement BIT DEFAULT True,
    IsAppendContainsToIS BIT DEFAULT True,
    IsAppendContaminantsToIS BIT DEFAULT True,
    CharacterisingComponentsCase SHORT,
    IsShowCharacterisingComponents BIT DEFAULT True,
    IsAppendCCToIS BIT DEFAULT True,
    IsShowMissingAllergens BIT DEFAULT True,
    IsEmphasizeAllergens BIT DEFAULT True,
    ContaminantsStatement MEMO,
    ShowAdvisories BIT DEFAULT False,
    ShowAllergens BIT DEFAULT False,
    PreparationInstructionsCase SHORT,
    LabelFootnotesCase SHORT,
    LabelDescriptionCase SHORT,
    IsShowLabelDescription BIT DEFAULT True,
    IsShowPreparationInstructions BIT DEFAULT True,
    IsShowLabelFootnotes BIT DEFAULT True,
    IsUseFSANZLessThanValues BIT DEFAULT False,
    IsRoundVerySmallValuesToZero BIT DEFAULT False,
    IgnoreMissingValuesForVitamins BIT DEFAULT True,
    IsExcludeAllergenProductStatements BIT DEFAULT False,
    CONSTRAINT PrimaryKey PRIMARY KEY (Name));
[3] ALTER TABLE LabelProperties ADD COLUMN NetWeightCase SHORT;
[3] ALTER TABLE LabelProperties ADD COLUMN IsShowNetWeight BIT DEFAULT True;
[3] ALTER TABLE LabelProperties ADD COLUMN DateMarkingCase SHORT;
[3] ALTER TABLE LabelProperties ADD COLUMN IsShowDateMarking BIT DEFAULT True;
[3] ALTER TABLE LabelProperties ADD COLUMN CountryOfOriginCase SHORT;
[3] ALTER TABLE LabelProperties ADD COLUMN IsShowCountryOfOrigin BIT DEFAULT True;

-- Published labelling data: one kv_labels row per published label and one
-- kv_labelnutrients row per line of its nutrition information panel. The
-- formatted panel values of kv_labels ("<nutrient>_Per100g", "_PerServe",
-- "_Per100ml", TEXT(20)) are added by the label-table operation for the
-- nutrients the database enables, so a new database has none.
CREATE TABLE kv_labels (
    DocID LONG,
    RefID TEXT(255),
    RefID2 TEXT(255),
    DatePublished DATETIME,
    DocName TEXT(255),
    LabelName TEXT(255),
    Folder TEXT(255),
    ServeSize TEXT(255),
    ServesPerPack TEXT(255),
    IsPer100ML BIT DEFAULT False,
    IngredientStatement MEMO,
    StorageInstructions MEMO,
    AdvisoryStatements MEMO,
    ContainsAllergensStatement MEMO,
    ContaminantsStatement MEMO,
    Description MEMO,
    Footer MEMO,
    PreparationInstructions MEMO,
    CountryOfOrigin TEXT(50),
    CountryOfOriginStatementType SHORT,
    CountryOfOriginStatement TEXT(255),
    ShelfLifeType SHORT,
    ShelfLifeWords TEXT(15),
    ShelfLifeDays LONG,
    SecondaryShelfLifeDays LONG,
    NetWeight SINGLE,
    NetWeightStatement TEXT(50),
    RefID3 TEXT(255),
    RefID4 TEXT(255));

CREATE TABLE kv_labelnutrients (
    DocID LONG,
    RefID TEXT(255),
    RefID2 TEXT(255),
    SeqNo SHORT,
    NutrientName TEXT(50),
    PerServe TEXT(50),
    Per100g TEXT(50),
    Per100ml TEXT(50),
    DailyIntakePercent TEXT(50),
    PerServeValue SINGLE,
    Per100gValue SINGLE,
    Per100mlValue SINGLE,
    DailyIntakePercentValue SINGLE,
    RefID3 TEXT(255),
    RefID4 TEXT(255));

-- Document-library links (version 13). Nothing in this program writes a
-- library password: the column is kept only so that files that have one
-- keep their shape.
CREATE TABLE DocPIFInfo (
    DocID LONG NOT NULL,
    IsActiveSPPIFDocument BIT,
    SPDocLibURL TEXT(255),
    SPDocID LONG,
    SPDocName TEXT(255),
    LastModifiedBySoftwareAgent LONG,
    SPDocVersion TEXT(20),
    LocalDocVersion TEXT(20),
    DeletedFromDocLib BIT,
    SynchAction LONG,
    Ignore BIT,
    CONSTRAINT PrimaryKey PRIMARY KEY (DocID));

CREATE TABLE NewPIFDocuments (
    SPDocLibURL TEXT(255) NOT NULL,
    SPDocId LONG NOT NULL,
    SPDocName TEXT(255),
    SPDocVersion TEXT(20),
    SynchAddNew BIT,
    Ignore BIT,
    CONSTRAINT PrimaryKey PRIMARY KEY (SPDocLibURL, SPDocId));

CREATE TABLE PIFConfigurations (
    ConfigID LONG NOT NULL,
    ConfigName TEXT(255),
    SPDocLibURL TEXT(255),
    SPAuthenticationType LONG,
    SPSiteUserName TEXT(50),
    SPSitePassword TEXT(50),
    Active BIT,
    AutoCheckForChanges BIT,
    AutoCheckForChangesInterval LONG,
    CONSTRAINT PrimaryKey PRIMARY KEY (ConfigID));

-- The rows of a new database: the root folder (-1), the Deleted Items and
-- Templates folders, a template of every kind of document, and the one
-- Properties row. The templates' ids are the database's own, below 1000:
-- "Food" 1, "Recipe" 2 and the diet templates 991 to 995, clear of the low
-- ids a database's added templates take. No import keeps ids there for its
-- foods (USDA NDB numbers run from 1001, NUTTAB's codes into the millions)
-- and the program never draws one for a new document (its ids start at
-- 1024).
INSERT INTO Folders (ID, Name, IsPublished, IsPublishedForLabels) VALUES (-1, 'Database', False, False);
INSERT INTO Folders (ID, Name, IsPublished, IsPublishedForLabels) VALUES (2, 'Deleted Items', False, False);
INSERT INTO Folders (ID, Name, IsPublished, IsPublishedForLabels) VALUES (3, 'Templates', False, False);
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version) VALUES (1, 'Food', 3, 1, 1, 1, 1, 2);
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version) VALUES (2, 'Recipe', 3, 2, 1, 2, 2, 2);
-- The diet documents (kind 2): their grid shows days and meals, their
-- window the person, the foods, goals and notes. A food record keeps the
-- time of each item; a recall is typed in the interview; a diet history
-- shows the diet-history interview over its foods.
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version, TemplateDescription) VALUES (991, 'Food Record', 3, 991, 2, 3, 3, 2, 'What a person ate, by day and meal, with times');
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version, TemplateDescription) VALUES (992, 'Menu', 3, 992, 2, 3, 4, 2, 'A menu planned by day and meal');
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version, TemplateDescription) VALUES (993, 'Meal Plan', 3, 993, 2, 3, 5, 2, 'A meal plan for a person, by day and meal, against goals');
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version, TemplateDescription, RecallPass) VALUES (994, '24 hour recall', 3, 994, 2, 3, 6, 2, 'A 24-hour recall interview', 1);
INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, TemplateRanking, Version, TemplateDescription, IsShowPomra) VALUES (995, 'Diet History', 3, 995, 2, 3, 7, 2, 'A diet-history interview of a usual day', True);
-- The tabs of each diet template, 0 to 8: General, Foods, Goals and Notes
-- are the panes a diet document has; the interviews show no goals.
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (991, 0, 'General', 0, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (991, 1, 'Foods', 1, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (991, 2, 'Method', 2, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (991, 3, 'Overrides', 3, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (991, 4, 'Measures', 4, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (991, 5, 'Goals', 5, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (991, 6, 'Description', 6, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (991, 7, 'Notes', 7, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (991, 8, 'Advanced', 8, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (992, 0, 'General', 0, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (992, 1, 'Foods', 1, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (992, 2, 'Method', 2, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (992, 3, 'Overrides', 3, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (992, 4, 'Measures', 4, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (992, 5, 'Goals', 5, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (992, 6, 'Description', 6, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (992, 7, 'Notes', 7, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (992, 8, 'Advanced', 8, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (993, 0, 'General', 0, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (993, 1, 'Foods', 1, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (993, 2, 'Method', 2, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (993, 3, 'Overrides', 3, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (993, 4, 'Measures', 4, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (993, 5, 'Goals', 5, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (993, 6, 'Description', 6, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (993, 7, 'Notes', 7, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (993, 8, 'Advanced', 8, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (994, 0, 'General', 0, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (994, 1, 'Foods', 1, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (994, 2, 'Method', 2, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (994, 3, 'Overrides', 3, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (994, 4, 'Measures', 4, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (994, 5, 'Goals', 5, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (994, 6, 'Description', 6, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (994, 7, 'Notes', 7, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (994, 8, 'Advanced', 8, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (995, 0, 'General', 0, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (995, 1, 'Foods', 1, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (995, 2, 'Method', 2, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (995, 3, 'Overrides', 3, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (995, 4, 'Measures', 4, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (995, 5, 'Goals', 5, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (995, 6, 'Description', 6, False);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (995, 7, 'Notes', 7, True);
INSERT INTO DocTabs (ID, SeqNo, Caption, TabID, IsVisible) VALUES (995, 8, 'Advanced', 8, False);
-- The grid columns of each diet template (column number = grid column + 1,
-- a negative width hides): Day, Meal, Time, Food, Quantity, Frequency.
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (991, 8, 8, 900, 'Day');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (991, 9, 9, 1200, 'Meal');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (991, 10, 10, 800, 'Time');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (991, 13, 13, 3000, 'Food');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (991, 14, 14, 1500, 'Quantity');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (991, 16, 16, -900, 'Frequency');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (992, 8, 8, 900, 'Day');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (992, 9, 9, 1200, 'Meal');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (992, 10, 10, -900, 'Time');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (992, 13, 13, 3000, 'Food');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (992, 14, 14, 1500, 'Quantity');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (992, 16, 16, -900, 'Frequency');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (993, 8, 8, 900, 'Day');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (993, 9, 9, 1200, 'Meal');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (993, 10, 10, -900, 'Time');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (993, 13, 13, 3000, 'Food');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (993, 14, 14, 1500, 'Quantity');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (993, 16, 16, -900, 'Frequency');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (994, 8, 8, -1200, 'Day');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (994, 9, 9, 1200, 'Meal');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (994, 10, 10, 800, 'Time');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (994, 13, 13, 3000, 'Food');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (994, 14, 14, 1500, 'Quantity');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (994, 16, 16, -1200, 'Frequency');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (995, 8, 8, -1200, 'Day');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (995, 9, 9, 1200, 'Meal');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (995, 10, 10, -1200, 'Time');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (995, 13, 13, 3000, 'Food');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (995, 14, 14, 1500, 'Quantity');
INSERT INTO DocFoodItemsGridCols (Id, ColNo, ColId, Width, Caption) VALUES (995, 16, 16, 1200, 'Frequency');
-- A new food record or meal plan starts on Day 1 and the day's meals, a
-- menu on Day 1's breakfast, lunch and dinner, so the first food typed
-- goes under a meal. Item rows are numbered from 2, as a save numbers them.
INSERT INTO DocFoods (Id, SeqNo, Day) VALUES (991, 2, 'Day 1');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (991, 3, 'Breakfast');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (991, 4, 'Morning tea');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (991, 5, 'Lunch');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (991, 6, 'Afternoon tea');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (991, 7, 'Dinner');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (991, 8, 'Supper');
INSERT INTO DocFoods (Id, SeqNo, Day) VALUES (992, 2, 'Day 1');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (992, 3, 'Breakfast');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (992, 4, 'Lunch');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (992, 5, 'Dinner');
INSERT INTO DocFoods (Id, SeqNo, Day) VALUES (993, 2, 'Day 1');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (993, 3, 'Breakfast');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (993, 4, 'Morning tea');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (993, 5, 'Lunch');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (993, 6, 'Afternoon tea');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (993, 7, 'Dinner');
INSERT INTO DocFoods (Id, SeqNo, Meal) VALUES (993, 8, 'Supper');
-- The diet history's checklist: each kind of food (level 0), then its
-- foods (level 1) under the names a respondent uses, in load order. The
-- interview only reads it.
CREATE TABLE DocChecklistNodesC (
    DocID LONG NOT NULL,
    SeqNo LONG,
    NodeID LONG NOT NULL,
    [level] SHORT,
    ParentNodeID LONG,
    Name TEXT(100),
    AdditionsID LONG);
CREATE INDEX [DocChecklistNodesC.DocIDIdx] ON DocChecklistNodesC (DocID, SeqNo);
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 1, 100, 0, Null, 'Breads and cereals');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 2, 101, 1, 100, 'White bread');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 3, 102, 1, 100, 'Wholemeal bread');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 4, 103, 1, 100, 'Rolled oats');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 5, 104, 1, 100, 'Rice');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 6, 105, 1, 100, 'Pasta');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 7, 200, 0, Null, 'Dairy');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 8, 201, 1, 200, 'Milk');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 9, 202, 1, 200, 'Cheddar cheese');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 10, 203, 1, 200, 'Cottage cheese');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 11, 204, 1, 200, 'Ice cream');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 12, 300, 0, Null, 'Fruit');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 13, 301, 1, 300, 'Apple');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 14, 302, 1, 300, 'Banana');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 15, 303, 1, 300, 'Orange');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 16, 304, 1, 300, 'Grapes');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 17, 305, 1, 300, 'Strawberries');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 18, 400, 0, Null, 'Vegetables');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 19, 401, 1, 400, 'Potato');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 20, 402, 1, 400, 'Carrot');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 21, 403, 1, 400, 'Broccoli');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 22, 404, 1, 400, 'Tomato');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 23, 405, 1, 400, 'Lettuce');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 24, 500, 0, Null, 'Meat, fish and eggs');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 25, 501, 1, 500, 'Chicken');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 26, 502, 1, 500, 'Beef mince');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 27, 503, 1, 500, 'Ham');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 28, 504, 1, 500, 'Pork');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 29, 505, 1, 500, 'Tuna');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 30, 600, 0, Null, 'Spreads');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 31, 601, 1, 600, 'Margarine');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 32, 602, 1, 600, 'Jam');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 33, 603, 1, 600, 'Honey');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 34, 700, 0, Null, 'Drinks');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 35, 701, 1, 700, 'Tea');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 36, 702, 1, 700, 'Coffee');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 37, 703, 1, 700, 'Orange juice');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 38, 704, 1, 700, 'Soy milk');
INSERT INTO DocChecklistNodesC (DocID, SeqNo, NodeID, [level], ParentNodeID, Name) VALUES (995, 39, 705, 1, 700, 'Beer');
-- The nutrients a new database shows from its first document, with the
-- summary's few (energy, the macronutrients, sugars, fibre, sodium). The
-- standard edition shows every nutrient the sample's foods hold (their
-- allergens among them) and the
-- shares of energy; the labelling edition the nutrients of its panel and
-- the allergens its label declares, so that a label of foods that give no
-- allergen values (an import of USDA's release) says they are unknown. Energy
-- is nutrient 1 and carbohydrate 68 in both, as the sample and the data
-- sources published from it hold them: a label shows them in place of its
-- own energy and carbohydrate. Opening the database fills in the other
-- columns from the nutrient definitions.
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (0, 'Weight', True, True, False, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (1, 'EnergyNoDF', True, True, True, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (3, 'Protein', True, True, True, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (4, 'Total fat', True, True, True, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (8, 'Saturated fat', True, True, True, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (68, 'Carbohydrate,Total (By Difference)', True, True, True, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (27, 'Sugars', True, True, True, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (60, 'Total dietary fibre - Prosky,1984', True, True, True, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (18, 'Sodium', True, True, True, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (204, 'Wheat', True, True, False, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (208, 'Barley', True, True, False, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (210, 'Oats', True, True, False, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (216, 'Egg', True, True, False, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (218, 'Fish', True, True, False, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (220, 'Milk', True, True, False, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (222, 'Peanuts', True, True, False, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (224, 'Soybean', True, True, False, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (226, 'Tree nuts', True, True, False, True);
[3] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (228, 'Sesame seeds', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (0, 'Weight', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (1, 'EnergyNoDF', True, True, True, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (3, 'Protein', True, True, True, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (4, 'Total fat', True, True, True, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (8, 'Saturated fat', True, True, True, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (10, 'Polyunsaturated fat', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (9, 'Monounsaturated fat', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (29, 'Cholesterol', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (68, 'Carbohydrate,Total (By Difference)', True, True, True, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (27, 'Sugars', True, True, True, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (32, 'Glucose', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (33, 'Fructose', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (34, 'Sucrose', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (35, 'Lactose', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (36, 'Maltose', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (28, 'Starch', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (7, 'Water', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (6, 'Alcohol', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (60, 'Total dietary fibre - Prosky,1984', True, True, True, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (54, 'Ash', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (14, 'Thiamin', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (15, 'Riboflavin', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (16, 'Niacin', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (20, 'Vitamin C', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (37, 'Vitamin D', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (189, 'Vitamin B6 (by analysis)', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (40, 'Vitamin B12', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (41, 'Pantothenic Acid', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (43, 'Total folate', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (185, 'Folic acid', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (186, 'Folate food', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (187, 'Folate,total DFE', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (188, 'Vit A - retinol activity eq', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (11, 'Retinol', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (61, 'Beta carotene', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (141, 'Alpha carotene', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (142, 'Cryptoxanthine,beta', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (143, 'Lycopene', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (144, 'Lutein+zeaxanthin', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (62, 'Total vitamin A', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (153, 'Tocopherol, beta', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (31, 'Tocopherol, gamma', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (30, 'Tocopherol, delta', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (18, 'Sodium', True, True, True, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (19, 'Potassium', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (21, 'Magnesium', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (22, 'Calcium', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (23, 'Phosphorus', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (24, 'Iron', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (25, 'Zinc', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (44, 'Manganese', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (47, 'Copper', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (48, 'Selenium', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (1011, 'Percent energy from protein', True, False, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (1012, 'Percent energy from fat', True, False, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (1013, 'Percent energy from carbohydrate', True, False, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (1014, 'Percent energy from alcohol', True, False, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (1015, 'Percent energy from others', True, False, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (71, 'F4D0 butyric', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (72, 'F6D0 caproic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (73, 'F8D0 caprylic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (74, 'F10D0 capric', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (75, 'F12D0 lauric', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (76, 'F14D0 myristic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (77, 'F15D0 pentadecanoic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (78, 'F16D0 palmitic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (79, 'F17D0 heptadecanoic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (80, 'F18D0 stearic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (81, 'F20D0 arachidic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (82, 'F22D0 behenic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (83, 'F24D0 lignoceric', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (85, 'F14D1 myristoleic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (86, 'F15D1 pentadecenoic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (87, 'F16D1 palmitoleic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (88, 'F16D1T palmitelaidic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (89, 'F17D1 heptadecenoic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (90, 'F18D1 oleic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (91, 'F18D1T elaidic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (92, 'F20D1 gadoleic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (93, 'F22D1 erucic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (95, 'F18D2N6 linoleic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (97, 'F18D3N3 linolenic (ALA)', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (106, 'F18D4 parinaric', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (100, 'F20D4N6 arachidonic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (101, 'F20D5N3 eicosapentaenoic (EPA)', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (104, 'F22D5N3 docosapentaenoic (DPA)', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (105, 'F22D6N3 docosahexaenoic (DHA)', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (165, 'Lysine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (166, 'Alanine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (167, 'Glutamic acid', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (168, 'Glycine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (169, 'Histidine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (170, 'Isoleucine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (171, 'Leucine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (172, 'Methionine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (173, 'Phenylalanine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (174, 'Proline', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (175, 'Cystine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (176, 'Tryptophan', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (177, 'Valine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (178, 'Tyrosine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (179, 'Arginine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (180, 'Threonine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (181, 'Serine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (182, 'Aspartic acid', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (67, 'Phytosterols, total', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (57, 'Theobromine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (58, 'Caffeine', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (63, 'Alpha-tocopherol', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (84, 'Vitamin K', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (248, 'Choline', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (197, 'Fluoride', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (107, 'Trans Fatty Acids', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (96, 'F18D2N6T linoelaidic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (98, 'F20D2N6 eicosadienoic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (99, 'F20D3N6 di homogamma linolenic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (103, 'F22D4N6 docosatetraenoic', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (204, 'Wheat', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (208, 'Barley', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (210, 'Oats', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (216, 'Egg', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (218, 'Fish', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (220, 'Milk', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (222, 'Peanuts', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (224, 'Soybean', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (226, 'Tree nuts', True, True, False, True);
[4] INSERT INTO Nutrients (id, Name, IsEnabledForView, IsEnabledForEdit, ShowInSummaryView, IsPublished) VALUES (228, 'Sesame seeds', True, True, False, True);
-- The household measures a new database offers (ids of the nutrient
-- definitions' Measures): cup, tablespoon, teaspoon, millilitre, litre,
-- gram, kilogram, ounce, pound and US fluid ounce.
INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (1, True);
INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (16, True);
INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (18, True);
INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (13, True);
INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (11, True);
INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (5, True);
INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (10, True);
INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (2, True);
INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (3, True);
INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (4, True);
-- The label settings row every label reads: the columns' defaults, there
-- from the start, so that viewing or printing a label writes nothing.
INSERT INTO LabelProperties (Name) VALUES ('Default');
[4] INSERT INTO Properties (DeletedItemsfolder, TemplatesFolder, StartUpTemplateID, PublishID, IsPublished, IsAllowSelectionFromDatabase, IsAllowSelectionFromDataSources, RefDataSourcePathName, UpdateID, StatusID, DBVersion, Description) VALUES (2, 3, 2, NULL, False, True, True, 'IOM-DRI', 0, 4, 19, 'A food database for recipes, food records, menus, meal plans and dietary interviews.');
[3] INSERT INTO Properties (DeletedItemsfolder, TemplatesFolder, StartUpTemplateID, PublishID, IsPublished, IsAllowSelectionFromDatabase, IsAllowSelectionFromDataSources, RefDataSourcePathName, UpdateID, StatusID, DBVersion, Description) VALUES (2, 3, 2, NULL, False, True, True, 'IOM-DRI', 0, 3, 20, 'A food database for labelling: recipes and foods with their labels, each with its shelf life, date marking, country of origin and net weight.');

-- The permissions database "Permissions.MDB" of the imaging workstation:
-- one row per user and country ("-" for every country). The sample ships
-- without rows; scripts/run grants the account that runs it every country
-- with the administrator's rights.

CREATE TABLE Permissions (
    Country TEXT(10),
    UserName TEXT(255),
    Administrator BIT,
    CanApprove BIT);
